#!/usr/bin/env bash
# Converts the sample models of this folder both ways with wqconv: every legacy model (.vkm) into a current one
# (.mzq) and back, every current model into a legacy one and back. For each it prints what was converted into
# what and whether the conversions kept the model: the three files described entity by entity and point by point
# by wqmodel_samples, and the file converted back compared with its source byte for byte.
#
#     convert-samples.sh <build folder> <output folder>
#
# The output folder is made anew; it keeps the sample models, the converted files, their descriptions
# (descriptions/) and, when a conversion failed, the converter's log (data/Solvix/wqconv.log.txt: the converter
# logs failures only). Exit code 0 when every conversion kept its model.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
out=${2:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
conv="$build/bin/wqconv"
samples="$build/bin/wqmodel_samples"
for program in "$conv" "$samples"; do
  [[ -x $program ]] || { echo "missing $program: build it first" >&2; exit 1; }
done
rm -rf "$out"
mkdir -p "$out/descriptions" "$out/data/locks" "$out/data/temp"
out=$(cd "$out" && pwd)
# The converter writes its log into the machine's common data folder: here, a folder of the run's own.
export ZQ_COMMON_APPDATA="$out/data" ZQ_LOCK_DIR="$out/data/locks" ZQ_TEMP="$out/data/temp"
cp "$here"/*.vkm "$here"/*.mzq "$out/"
cd "$out"

# "1 entity", "4 entities".
count() { if [[ $1 == 1 ]]; then echo "1 $2"; else echo "$1 $3"; fi; }
lines() { grep -cE "$1" "$2" || true; }
describe() { "$samples" describe "$1" > "descriptions/$1.txt"; }

status=0
for source in *.vkm *.mzq; do
  stem=${source%.*}
  if [[ $source == *.vkm ]]; then
    there=$stem.mzq back=$stem.back.vkm generations="legacy -> current -> legacy"
  else
    there=$stem.vkm back=$stem.back.mzq generations="current -> legacy -> current"
  fi
  echo "$source -> $there -> $back ($generations)"
  if ! "$conv" "$source" "$there" || ! "$conv" "$there" "$back"; then
    status=1
    continue
  fi
  if ! describe "$source" || ! describe "$there" || ! describe "$back"; then
    status=1
    continue
  fi
  text=descriptions/$source.txt
  if cmp -s "$text" "descriptions/$there.txt" && cmp -s "$text" "descriptions/$back.txt"; then
    echo "  the same model in all three files: $(count "$(lines '^entity' "$text")" entity entities)," \
         "$(count "$(lines '^ +profile ' "$text")" profile profiles) of" \
         "$(count "$(lines '^ +(line|arc) ' "$text")" element elements)," \
         "$(count "$(lines '^view' "$text")" "view point" "view points")"
  else
    echo "  the converted models differ from $source:"
    diff "$text" "descriptions/$back.txt" | sed 's/^/    /' || true
    status=1
  fi
  if cmp -s "$source" "$back"; then
    echo "  $back is $source byte for byte"
  else
    echo "  $back differs from $source in its bytes"
    status=1
  fi
done
exit $status
