#!/usr/bin/env bash
# The suite's main job for `make run`: the converter wqconv on the sample models, both ways; then the host demo,
# which writes the control's 2D view of a sample model as PNG, SVG and a printed PDF page into build/<preset>/demo.
set -euo pipefail
build=${1:?build folder}
here=$(dirname "$0")
"$here/../samples/models/convert-samples.sh" "$build"
echo
echo "== Host demo"
"$build/bin/zq_host_demo" "$build/demo" "$here/../samples/models/gasket.mzq"
