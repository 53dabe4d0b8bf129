#!/usr/bin/env bash
# Installs everything Emberblade needs to build, run and test on Debian 12.
# Idempotent: when every package is already there it only checks and returns.
#   --web  also installs the WebAssembly toolchain (emscripten), Chromium and Node.js for the
#          browser build and its test, adds a deb-src entry so that the web build can take
#          SDL2, SDL2_ttf, SDL2_mixer, FreeType and Box2D from Debian's source packages, and
#          builds those libraries once under build/web-deps, and installs the browser test's
#          driver (puppeteer-core) under build/web-test.
set -euo pipefail

web=0
for arg in "$@"; do
  case "$arg" in
    --web) web=1 ;;
    *) echo "setup: unknown option $arg (only --web)" >&2; exit 2 ;;
  esac
done

packages=(
  build-essential cmake ninja-build git pkg-config clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev fonts-dejavu-core
  libbox2d-dev nlohmann-json3-dev libfmt-dev libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  mono-mcs mono-runtime
  clang-14 libclang-rt-14-dev
  xvfb xauth
)
if [ "$web" -eq 1 ]; then
  packages+=(emscripten chromium dpkg-dev xz-utils python3)
  # Any Node.js will do for the browser test (a newer one from elsewhere is fine).
  command -v node >/dev/null 2>&1 || packages+=(nodejs)
  command -v npm >/dev/null 2>&1 || packages+=(npm)
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
need_root() {
  if [ ${#as_root[@]} -gt 0 ] && ! command -v sudo >/dev/null 2>&1; then
    echo "setup: $1, and sudo is not available" >&2
    exit 1
  fi
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The web build reads its libraries' sources from Debian: make sure apt knows a deb-src line.
src_list=/etc/apt/sources.list.d/emberblade-deb-src.sources
need_src=0
if [ "$web" -eq 1 ] && ! apt-get indextargets --format '$(CREATED_BY)' 2>/dev/null | grep -q '^Sources$'; then
  need_src=1
fi

if [ ${#missing[@]} -gt 0 ] || [ "$need_src" -eq 1 ]; then
  export DEBIAN_FRONTEND=noninteractive
  if [ "$need_src" -eq 1 ]; then
    need_root "apt needs a deb-src entry for the web build's library sources"
    echo "setup: adding $src_list"
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' \
      'Suites: bookworm bookworm-updates' 'Components: main' \
      'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
      "${as_root[@]}" tee "$src_list" >/dev/null
  fi
  need_root "these packages are missing: ${missing[*]:-}"
  "${as_root[@]}" apt-get update -qq
  if [ ${#missing[@]} -gt 0 ]; then
    echo "setup: installing ${missing[*]}"
    "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
fi

if [ "$web" -eq 1 ]; then
  root="$(cd "$(dirname "$0")/.." && pwd)"
  "$root/scripts/build_web_deps.sh"
  # puppeteer-core for the browser test, at the versions tests/web/package-lock.json names.
  tester="$root/build/web-test"
  if ! cmp -s "$root/tests/web/package-lock.json" "$tester/package-lock.json" ||
     [ ! -d "$tester/node_modules/puppeteer-core" ]; then
    mkdir -p "$tester"
    cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$tester/"
    (cd "$tester" && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
