#!/usr/bin/env bash
# The suite's main job for `make run`: the converter wqconv on the sample models, both ways, then the host demo
# on every sample model. Everything lands in <build folder>/run/, made anew on every run:
#   conversions/    the sample models, their conversions both ways and the converter's log
#   demo/<model>/   the demo's pictures of the model's 2D view (view.png, view.svg) and its printed page (page.pdf)
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
models="$here/../samples/models"
run="$build/run"
rm -rf "$run"
mkdir -p "$run"
status=0
echo "== Converting the sample models both ways"
"$models/convert-samples.sh" "$build" "$run/conversions" || status=1
for model in "$models"/*.mzq "$models"/*.vkm; do
  name=$(basename "$model")
  echo
  echo "== Host demo on $name"
  "$build/bin/zq_host_demo" "$run/demo/${name%.*}" "$model" || status=1
done
echo
echo "The results are in $run:"
echo "  conversions/    the sample models converted both ways, with the converter's log in data/"
echo "  demo/<model>/   view.png, view.svg and page.pdf of each sample model's 2D view"
[[ $status == 0 ]] || echo "Some steps failed: see their messages above." >&2
exit $status
