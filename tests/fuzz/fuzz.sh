#!/usr/bin/env bash
# The fuzz targets' own Clang build and their bounded runs.
#   fuzz.sh build                      configure build/fuzz (once) and build every fuzz target
#   fuzz.sh run TARGET CORPUS [DICT]   fuzz build/fuzz/TARGET for GLZ_FUZZ_SECONDS (15) seconds
#                                      from the seeds in CORPUS (new inputs go to a work folder)
# A run fails on a crash, a hang, a leak or undefined behaviour, and names the
# input that did it. Exits 77 (skipped) when clang++ or libFuzzer is missing.
# GLZ_FUZZ_RUNS=N runs N inputs instead of a time (the long runs of
# docs/reliability.md).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
build=${GLZ_FUZZ_BUILD_DIR:-$src/build/fuzz}
seconds=${GLZ_FUZZ_SECONDS:-15}
skip=77

have_libfuzzer() {
  command -v clang++ >/dev/null 2>&1 && command -v clang >/dev/null 2>&1 || {
    echo "fuzz: clang++ is not installed: skipped"
    return 1
  }
  local probe="$build/probe"
  mkdir -p "$probe"
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cc"
  if ! clang++ -fsanitize=fuzzer "$probe/probe.cc" -o "$probe/probe" >"$probe/log.txt" 2>&1; then
    echo "fuzz: clang++ has no libFuzzer (-fsanitize=fuzzer): skipped"
    cat "$probe/log.txt"
    return 1
  fi
}

case "${1:-}" in
  build)
    have_libfuzzer || exit $skip
    # Configure once; a build dir made by another compiler is started afresh.
    if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
      rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
    fi
    if ! cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGLZ_BUILD_BENCH=OFF >"$build/configure.log" 2>&1; then
      echo "fuzz: configuring $build failed"
      tail -n 30 "$build/configure.log"
      exit 1
    fi
    targets=$(grep -Eo 'build tests/[a-z/]*fuzz/fuzz_[a-z_]+:' "$build/build.ninja" | sed -E 's/^build (.*):$/\1/' | sort -u)
    names=$(for t in $targets; do basename "$t"; done)
    # shellcheck disable=SC2086
    if ! cmake --build "$build" -j ${GLZ_FUZZ_JOBS:-$(nproc)} --target $names >"$build/build.log" 2>&1; then
      echo "fuzz: building the fuzz targets failed"
      tail -n 40 "$build/build.log"
      exit 1
    fi
    echo "fuzz: built" $names
    ;;
  run)
    target=${2:?target}
    corpus=${3:?corpus folder}
    dict=${4:-}
    name=$(basename "$target")
    binary="$build/$target"
    if [ ! -x "$binary" ]; then
      have_libfuzzer || exit $skip
      echo "fuzz: $binary is not built (fuzz.sh build)"
      exit 1
    fi
    work="$build/work/$name"
    artifacts="$build/artifacts/$name"
    mkdir -p "$work" "$artifacts"
    limit=(-max_total_time="$seconds")
    if [ -n "${GLZ_FUZZ_RUNS:-}" ]; then limit=(-runs="$GLZ_FUZZ_RUNS"); fi
    extra=()
    if [ -n "$dict" ]; then extra+=(-dict="$dict"); fi
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
    log="$build/$name.log"
    "$binary" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
      -error_exitcode=1 -timeout_exitcode=1 "${extra[@]}" \
      -artifact_prefix="$artifacts/" -print_final_stats=1 \
      "$work" "$corpus" >"$log" 2>&1
    status=$?
    if [ $status -ne 0 ]; then
      echo "fuzz: $name failed (exit $status); the input is in $artifacts"
      tail -n 60 "$log"
      exit 1
    fi
    runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -Eo '[0-9]+$' || true)
    took=$(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$log" | grep -Eo 'in [0-9]+' | grep -Eo '[0-9]+' || true)
    echo "fuzz: $name ran ${runs:-?} inputs in ${took:-$seconds} s without a failure"
    ;;
  *)
    echo "usage: fuzz.sh build | run TARGET CORPUS [DICT]" >&2
    exit 64
    ;;
esac
