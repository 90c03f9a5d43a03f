#!/usr/bin/env bash
# The suite's main job for `make run`: until the converter and the control exist, the sample program.
set -euo pipefail
build=${1:?build folder}
"$build/bin/zq_sample"
