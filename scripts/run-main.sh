#!/usr/bin/env bash
# The suite's main job for `make run`: the converter wqconv on the sample models, both ways.
set -euo pipefail
build=${1:?build folder}
"$(dirname "$0")/../samples/models/convert-samples.sh" "$build"
