#!/usr/bin/env bash
# The suite's main job for `make run`: the converter wqconv on the sample models, both ways, then the host demo
# on every sample model. Everything lands in <build folder>/run/, made anew on every run:
#   conversions/    the sample models, their conversions both ways, their descriptions and, when a conversion
#                   failed, the converter's log (the converter logs failures only)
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
log=conversions/data/Solvix/wqconv.log.txt
if [[ -f $run/$log ]]; then
  echo "  conversions/    the sample models converted both ways; the converter's log of what failed: $log"
else
  echo "  conversions/    the sample models converted both ways (no conversion failed: the converter wrote no log)"
fi
echo "  demo/<model>/   view.png, view.svg and page.pdf of each sample model's 2D view"
[[ $status == 0 ]] || echo "Some steps failed: see their messages above." >&2
exit $status
