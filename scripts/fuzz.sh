#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz/ with clang's libFuzzer and AddressSanitizer (in build-fuzz/) and
# runs each for the given seconds (default 60), one after the other.
#   scripts/fuzz.sh [seconds] [fuzz_<name> ...]   (no names: every target)
# Inputs the run finds new go to build-fuzz/corpus/<name>/, faults to build-fuzz/findings/<name>/; add a fault's
# input to tests/fuzz/corpus/<name>/ once it is fixed, so that the normal tests replay it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${1:-60}
shift || true
if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for source in "$root"/tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DTEILVORRAT_FUZZ=ON >/dev/null
status=0
for target in "${targets[@]}"; do
    cmake --build "$build" -j2 --target "$target"
    mkdir -p "$build/corpus/$target" "$build/findings/$target"
    echo "== $target for ${seconds}s"
    # TMPDIR in memory: a target that saves a file syncs it to disk.
    # The first folder collects what the run finds; the kept corpus is only read.
    TMPDIR=/dev/shm ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1} "$build/tests/fuzz/$target" -max_total_time="$seconds" \
        -artifact_prefix="$build/findings/$target/" -print_final_stats=1 \
        "$build/corpus/$target" "$root/tests/fuzz/corpus/$target" || status=1
done
exit $status
