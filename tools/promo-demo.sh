#!/usr/bin/env bash
# Starts the loopback content server and the game pointed at it, in a fresh data folder, so
# the hub's promotion panel fetches its catalogue and downloads its clips. Extra arguments go
# to the game (for instance --headless --seconds 40 where no display can open).
set -euo pipefail
build=${1:-build}
shift || true
work=$(mktemp -d)
"$build/tools/promo/tavoro_promo_server" > "$work/server.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
address=""
for _ in $(seq 100); do
  address=$(head -n 1 "$work/server.log" | grep -o '^http://127\.0\.0\.1:[0-9]*' || true)
  [ -n "$address" ] && break
  sleep 0.1
done
if [ -z "$address" ]; then
  echo "promo-demo: the content server did not start" >&2
  exit 1
fi
echo "promo-demo: content server at $address"
# A headless run keeps real time, so the downloads arrive within its seconds.
pace=()
for arg in "$@"; do [ "$arg" = --headless ] && pace=(--realtime); done
"$build/app/tavoro" --scene 1 --data-dir "$work/game" --content-server "$address" "${pace[@]}" "$@"
