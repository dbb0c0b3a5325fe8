#!/bin/sh
# The cold start figure: the program from exec to its splash's first frame, on a virtual display
# with the software renderer, 5 processes per repetition; the median is the figure.
set -e
BUILD=${BUILD:-build}
REPETITIONS=${REPETITIONS:-5}
exec xvfb-run -a -s "-screen 0 1280x1024x24" env LIBGL_ALWAYS_SOFTWARE=1 \
    "$BUILD/bench/bench_ColdStartBench" --benchmark_repetitions="$REPETITIONS" \
    --benchmark_report_aggregates_only=true "$@"
