#!/usr/bin/env bash
# Runs the given fuzz targets side by side for the given seconds each, every one from its seed
# corpus in fuzz/corpus/<target> (what it finds on the way is kept in the build folder, never in
# the tree), and fails when any of them finds an input that crashes or breaks its checks.
#   tools/run-fuzz.sh BUILD_FOLDER SECONDS TARGET...
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
seconds=$2
shift 2
# Large enough for a text nested 50,000 deep, the kind that once overflowed the stack.
max_len=262144
pids=()
for target in "$@"; do
  mkdir -p "$build/fuzz-corpus/$target" "$build/fuzz-crashes"
  "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -rss_limit_mb=2048 -dict=fuzz/json.dict -print_final_stats=1 \
    -artifact_prefix="$build/fuzz-crashes/$target-" \
    "$build/fuzz-corpus/$target" "fuzz/corpus/$target" >"$build/fuzz-$target.log" 2>&1 &
  pids+=("$!")
done
failed=0
i=0
for target in "$@"; do
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$build/fuzz-$target.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $target: no crash in $runs runs over ${seconds} s"
  else
    failed=1
    echo "fuzz $target: FAILED; the input that broke it is in $build/fuzz-crashes/" >&2
    tail -n 40 "$build/fuzz-$target.log" >&2
  fi
  i=$((i + 1))
done
exit "$failed"
