#!/usr/bin/env bash
# Builds the benchmarks with the optimisation the program ships with (Release,
# as ./run.sh builds it) in build/bench, then runs every benchmark program on
# one core, five rounds each. Arguments go to each program, for instance
# --benchmark_filter=Fill.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVESPAL_BUILD_TESTS=OFF -DVESPAL_BUILD_BENCH=ON >/dev/null
cmake --build build/bench
# Each program picks its own offscreen screen unless QT_QPA_PLATFORM is set
# (the start-up benchmark needs a screen large enough for the main window).
pin=()
if command -v taskset >/dev/null 2>&1; then
  pin=(taskset -c 0)
fi
for program in build/bench/bench/bench_*; do
  if [ -f "$program" ] && [ -x "$program" ]; then
    echo "== ${program##*/}"
    "${pin[@]}" "$program" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
  fi
done
