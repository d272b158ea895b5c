#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
export MESA_SHADER_CACHE_DISABLE=true
jobs=$(nproc)
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
set +e
ctest --test-dir build/release --output-on-failure -j "$jobs" --timeout 600 2>&1 | tee build/release/ctest.log
status=${PIPESTATUS[0]}
set -e
# The web build's browser tests, when there is a web build (scripts/web-build.sh).
if [ -f build/web/site/glazely.wasm ]; then
  set +e
  tests/web/run.sh
  web_status=$?
  set -e
  if [ "$web_status" -ne 0 ]; then status=$web_status; fi
else
  echo "web tests: skipped (no web build in build/web/site; scripts/web-build.sh makes it)"
fi
summary=$(grep -E '^[0-9]+% tests passed' build/release/ctest.log | tail -n 1)
total=$(echo "$summary" | sed -E 's/.* out of ([0-9]+).*/\1/')
failed=$(echo "$summary" | sed -E 's/.*, ([0-9]+) tests failed.*/\1/')
if [ -n "$total" ]; then
  echo "tests: $((total - failed)) passed, $failed failed"
fi
exit "$status"
