#!/usr/bin/env bash
# Builds the libraries of the web version (SDL2, FreeType, SDL2_ttf, SDL2_mixer, Box2D) with
# emscripten from Debian's source packages, once, into build/web-deps/prefix. Later runs find
# the stamp and return at once; delete build/web-deps to build them again.
# Needs: emscripten, dpkg-dev and a deb-src entry (./scripts/setup.sh --web sets them up).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
deps="$root/build/web-deps"
prefix="$deps/prefix"
jobs="${EMBERBLADE_DEPS_JOBS:-6}"
# Source package, then the folder name its version unpacks to.
sources=(libsdl2 libsdl2-ttf libsdl2-mixer freetype box2d)
stamp_text="emscripten $(emcc -dumpversion 2>/dev/null || echo none); ${sources[*]}"

if [ -f "$prefix/.stamp" ] && [ "$(cat "$prefix/.stamp")" = "$stamp_text" ]; then
  exit 0
fi
command -v emcmake >/dev/null || { echo "web deps: emscripten is missing (./scripts/setup.sh --web)" >&2; exit 1; }

# Debian's emscripten runs its JavaScript tools on the system Node.js; -O2 needs acorn from there.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
export EMCC_SKIP_SANITY_CHECK=1

mkdir -p "$deps/src" "$deps/logs"
rm -rf "$prefix" "$deps/build"
cd "$deps/src"
for s in "${sources[@]}"; do
  if ! ls -d "$s"-[0-9]* >/dev/null 2>&1; then
    echo "web deps: fetching the source of $s"
    apt-get source -qq "$s" >"$deps/logs/source-$s.log" 2>&1 ||
      { cat "$deps/logs/source-$s.log" >&2; echo "web deps: apt-get source $s failed (is there a deb-src entry? ./scripts/setup.sh --web)" >&2; exit 1; }
  fi
done
srcdir() { find "$deps/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1; }

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
  -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
  -DCMAKE_C_FLAGS=-O2 -DCMAKE_CXX_FLAGS=-O2)

# build NAME SOURCE-PACKAGE CMAKE-OPTIONS...: configure, build and install one library.
build() {
  local name="$1" pkg="$2"
  shift 2
  local log="$deps/logs/$name.log"
  echo "web deps: building $name"
  if ! { emcmake cmake -S "$(srcdir "$pkg")" -B "$deps/build/$name" "${common[@]}" "$@" &&
         cmake --build "$deps/build/$name" -j "$jobs" &&
         cmake --install "$deps/build/$name"; } >"$log" 2>&1; then
    tail -40 "$log" >&2
    echo "web deps: $name failed; the whole log is $log" >&2
    return 1
  fi
}

sdl2() {
  # SDL2's configure runs ~160 checks, each a compile and link: for the pair measured before,
  # their recorded results stand in.
  local checks=() version
  version="$(basename "$(srcdir libsdl2)" | sed -E 's/^libsdl2-([0-9.]+).*/\1/')"
  local recorded="$root/cmake/web/sdl2-$version-emscripten-$(emcc -dumpversion).cmake"
  [ -f "$recorded" ] && checks=(-C "$recorded")
  build SDL2 libsdl2 "${checks[@]}" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF \
    -DSDL_PTHREADS=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}
freetype() {
  build FreeType freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}
box2d() {
  build Box2D box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
}
ttf() {
  build SDL2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}
mixer() {
  build SDL2_mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=
}

# SDL2's configure is long and single-threaded: FreeType and Box2D build beside it.
start=$SECONDS
sdl2 & sdl2_job=$!
freetype & ft_job=$!
box2d & box2d_job=$!
ok=1
wait "$sdl2_job" || ok=0
wait "$ft_job" || ok=0
if [ "$ok" -eq 1 ]; then
  ttf & ttf_job=$!
  mixer || ok=0
  wait "$ttf_job" || ok=0
fi
wait "$box2d_job" || ok=0
[ "$ok" -eq 1 ] || exit 1
echo "$stamp_text" >"$prefix/.stamp"
echo "web deps: done in $((SECONDS - start)) s, installed under $prefix"
