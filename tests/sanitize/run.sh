#!/usr/bin/env bash
# The suites that need no GL, built again with the address and undefined-
# behaviour sanitizers in their own folder (build/asan-nogl) and run there.
# Each program links only the libraries it tests, so the build is a small
# part of the game's. The whole suite under the sanitizers is the asan preset
# (docs/reliability.md); this is the part CI runs on every change.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build=${GLZ_SANITIZE_BUILD_DIR:-$src/build/asan-nogl}
jobs=${GLZ_SANITIZE_JOBS:-$(nproc)}
suites=(test_core test_storage test_persistence test_anim test_input test_desktop)

mkdir -p "$build"
if ! cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLZ_SANITIZE=ON \
    -DGLZ_BUILD_BENCH=OFF >"$build/configure.log" 2>&1; then
  echo "sanitize: configuring $build failed"
  tail -n 30 "$build/configure.log"
  exit 1
fi
if ! cmake --build "$build" -j "$jobs" --target "${suites[@]}" >"$build/build.log" 2>&1; then
  echo "sanitize: building ${suites[*]} failed"
  grep -E "error|FAILED" "$build/build.log" | head -n 40
  exit 1
fi
# Leaks are errors too; a finding stops its test at once.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
filter=$(IFS='|'; echo "${suites[*]}")
ctest --test-dir "$build" -j "$jobs" --timeout 300 --output-on-failure \
  -L "^($filter)\$" >"$build/ctest.log" 2>&1
status=$?
grep -E "tests passed|tests failed" "$build/ctest.log" | tail -n 1
if [ $status -ne 0 ]; then
  grep -E "\*\*\*Failed|\*\*\*Exception|Timeout|ERROR: AddressSanitizer|runtime error" "$build/ctest.log" | head -n 40
  exit 1
fi
