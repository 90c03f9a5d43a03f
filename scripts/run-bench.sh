#!/usr/bin/env bash
# Runs every benchmark program of a release build.
set -euo pipefail
build=${1:?build folder}
for b in "$build"/bin/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.05
done
