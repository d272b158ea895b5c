#!/usr/bin/env bash
# Installs what is missing, builds the game (release) and starts it.
# Without a display the game runs headless; arguments go to the game.
# Unless the player's settings name a community portal, a local portal
# (glazely-portal on 127.0.0.1:8470) runs alongside the game and stops with it;
# the game finds it through portal.json in its config folder.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target glazely glz_assets glazely-portal 2>&1 | tail -n 3

config="${XDG_CONFIG_HOME:-$HOME/.config}/glazely"
names_portal() {
  [ -n "${GLAZELY_PORTAL_BASE_URL:-}" ] && return 0
  for a in "$@"; do
    case "$a" in portal.base_url=?*) return 0 ;; esac
  done
  [ -f "$config/settings.json" ] && python3 - "$config/settings.json" <<'PY' && return 0
import json, sys
try:
    sys.exit(0 if json.load(open(sys.argv[1])).get("portal.base_url") else 1)
except Exception:
    sys.exit(1)
PY
  return 1
}

portal_pid=""
stop_portal() {
  if [ -n "$portal_pid" ]; then
    kill -TERM "$portal_pid" 2>/dev/null || true
    wait "$portal_pid" 2>/dev/null || true
    portal_pid=""
  fi
}

if ! names_portal "$@"; then
  data="${XDG_DATA_HOME:-$HOME/.local/share}/glazely-portal"
  mkdir -p "$data"
  out="$(mktemp)"
  ./build/release/glazely-portal --stop-with-parent --quiet --log-file "$data/portal.log" >"$out" &
  portal_pid=$!
  trap 'stop_portal; rm -f "$out"' EXIT
  trap 'exit 130' INT TERM
  for _ in $(seq 100); do
    grep -q "listening on" "$out" 2>/dev/null && break
    kill -0 "$portal_pid" 2>/dev/null || break
    sleep 0.1
  done
  if grep -q "listening on" "$out" 2>/dev/null; then
    echo "run: local portal $(sed -n 's/^listening on //p' "$out") (log: $data/portal.log)"
  else
    # Most often a portal of an earlier start still holds the port: its
    # portal.json is still in place, so the game uses that one.
    echo "run: the local portal did not start (see $data/portal.log); the game goes on without it" >&2
    wait "$portal_pid" 2>/dev/null || true
    portal_pid=""
  fi
  ./build/release/glazely "$@"
  exit $?
fi
exec ./build/release/glazely "$@"
