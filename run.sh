#!/usr/bin/env bash
# Installs what is missing, builds the game (release) and starts it.
# Without a display the game runs headless; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target glazely glz_assets 2>&1 | tail -n 3
exec ./build/release/glazely "$@"
