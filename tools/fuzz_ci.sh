#!/usr/bin/env bash
# CI: fuzzes the save-file reader for a minute when clang-14 with libFuzzer is on the machine,
# and skips cleanly when it is not. Finds are kept in build/fuzz/corpus (keep that folder between
# runs, or copy what it finds into fuzz/corpus, so the corpus keeps growing); a crash fails CI
# and leaves its input beside the corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-60}"

if ! command -v clang++-14 >/dev/null 2>&1 ||
   ! echo 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }' |
       clang++-14 -x c++ -fsanitize=fuzzer -o /dev/null - >/dev/null 2>&1; then
    echo "fuzz: clang-14 with libFuzzer is not installed; skipped"
    exit 0
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_save_reader -j "${FUZZ_JOBS:-3}"
mkdir -p build/fuzz/corpus build/fuzz/crashes
./build/fuzz/fuzz/fuzz_save_reader build/fuzz/corpus fuzz/corpus -max_total_time="$seconds" \
    -artifact_prefix=build/fuzz/crashes/ -print_final_stats=1
