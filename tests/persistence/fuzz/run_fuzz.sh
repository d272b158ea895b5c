#!/usr/bin/env bash
# A bounded libFuzzer run of the pot record reader: configures a separate
# Clang build (build/fuzz, only the fuzz target is built), then fuzzes for
# GLZ_FUZZ_SECONDS (20) seconds from the seeds in corpus/. Fails on a crash,
# a hang, a leak or undefined behaviour; exits 77 (skipped) when clang++ or
# libFuzzer is not installed.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../../.." && pwd)
build=${GLZ_FUZZ_BUILD_DIR:-$src/build/fuzz}
seconds=${GLZ_FUZZ_SECONDS:-20}
skip=77

if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
  echo "fuzz: clang++ is not installed: skipped"
  exit $skip
fi
mkdir -p "$build"
probe="$build/probe"
mkdir -p "$probe"
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cc"
if ! clang++ -fsanitize=fuzzer "$probe/probe.cc" -o "$probe/probe" >"$probe/log.txt" 2>&1; then
  echo "fuzz: clang++ has no libFuzzer (-fsanitize=fuzzer): skipped"
  cat "$probe/log.txt"
  exit $skip
fi

# Configure once; a build dir made by another compiler is started afresh.
if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
if ! CC=clang CXX=clang++ cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGLZ_BUILD_BENCH=OFF >"$build/configure.log" 2>&1; then
  echo "fuzz: configuring $build failed"
  tail -n 30 "$build/configure.log"
  exit 1
fi
if ! cmake --build "$build" --target fuzz_pot_xml >"$build/build.log" 2>&1; then
  echo "fuzz: building fuzz_pot_xml failed"
  tail -n 30 "$build/build.log"
  exit 1
fi

# New inputs go to a work folder, never into the committed seeds.
work="$build/corpus"
artifacts="$build/artifacts"
mkdir -p "$work" "$artifacts"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
"$build/tests/persistence/fuzz/fuzz_pot_xml" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
  -error_exitcode=1 -timeout_exitcode=1 \
  -dict="$here/pot_xml.dict" -artifact_prefix="$artifacts/" -print_final_stats=1 \
  "$work" "$here/corpus" >"$build/fuzz.log" 2>&1
status=$?
if [ $status -ne 0 ]; then
  echo "fuzz: fuzz_pot_xml failed (exit $status); the input is in $artifacts"
  tail -n 60 "$build/fuzz.log"
  exit 1
fi
runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$build/fuzz.log" | grep -Eo '[0-9]+$' || true)
echo "fuzz: fuzz_pot_xml ran ${runs:-?} inputs in ${seconds} s without a failure"
exit 0
