#!/usr/bin/env bash
# Records the golden replays of tests/data/replays again: one short run of each game's bot (a
# Bakiak level, a Balap Karung level, a Paku Botol match, a quiz), each from a fresh record and
# a fixed seed. `make test` plays them back and fails where a game no longer plays as recorded;
# a change that alters a game's behaviour on purpose records them again with `make replays`
# and says why in its commit.
#   tools/record-replays.sh BUILD_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=tests/data/replays
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# record NAME SCENE SECONDS LINE: the run must reach the bot's report of its level or match end.
record() {
  local name=$1 scene=$2 seconds=$3 line=$4
  if ! "$build/app/tavoro" --headless --scene "$scene" --autoplay --seconds "$seconds" --seed 1 \
      --data-dir "$work/$name" --record "$work/$name.replay" >"$work/$name.log" 2>&1; then
    echo "replays: the $name run failed:" >&2
    cat "$work/$name.log" >&2
    exit 1
  fi
  if ! grep -q "^$line" "$work/$name.log"; then
    echo "replays: the $name run of $seconds s never reached \"$line\"; its log:" >&2
    cat "$work/$name.log" >&2
    exit 1
  fi
  mv "$work/$name.replay" "$out/$name.replay"
  echo "replays: $name: $(grep "^$line" "$work/$name.log" | head -1) ($(stat -c %s "$out/$name.replay") bytes)"
}

record bakiak 2 30 "bakiak level 1: "
record balapkarung 4 30 "balapkarung level 1: "
record jarumbotol 5 40 "jarumbotol match 1: "
record tebakilmu 6 150 "tebakilmu quiz 1: "
