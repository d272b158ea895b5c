#!/usr/bin/env bash
# The web build's browser tests (tests/web/web_test.js). Needs the web build
# (scripts/web-build.sh), the native portal and game (build/release; the
# viewer's picture is compared with the desktop's of the same pot) and Chromium;
# installs playwright-core from npm into tests/web/node_modules.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -f ../../build/web/site/glazely.wasm ]; then
  echo "web tests: skipped (no web build in build/web/site; run scripts/web-build.sh)"
  exit 0
fi
[ -d node_modules/playwright-core ] || npm ci --no-audit --no-fund --silent
exec node --test --test-reporter=spec web_test.js
