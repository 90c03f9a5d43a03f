#!/usr/bin/env bash
# Converts the sample models both ways with wqconv in a temporary folder and prints what it did: every legacy
# model into a current one and back, every current model into a legacy one and back, each result compared
# with its source entity by entity and point by point.
set -euo pipefail
build=$(cd "${1:?build folder}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
conv="$build/bin/wqconv"
samples="$build/bin/wqmodel_samples"
for program in "$conv" "$samples"; do
  [[ -x $program ]] || { echo "missing $program: build first" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The converter's log goes to the machine's common data folder: here, a folder of the run's own.
export ZQ_COMMON_APPDATA="$work/common" ZQ_LOCK_DIR="$work/locks" ZQ_TEMP="$work"
mkdir -p "$work/models" "$work/texts"
cp "$here"/*.vkm "$here"/*.mzq "$work/models/"
cd "$work/models"
echo "Sample models in $work/models:"
ls -l
status=0
describe() { "$samples" describe "$1" > "$work/texts/$1.txt" || { echo "cannot load $1"; status=1; }; }
for source in *.vkm *.mzq; do
  stem=${source%.*}
  if [[ $source == *.vkm ]]; then there=$stem.mzq; back=$stem.back.vkm; else there=$stem.vkm; back=$stem.back.mzq; fi
  echo
  echo "== $source -> $there -> $back"
  "$conv" -v "$source" "$there" || status=1
  echo
  "$conv" -v "$there" "$back" || status=1
  echo
  describe "$source"; describe "$there"; describe "$back"
  texts="$work/texts"
  if cmp -s "$texts/$source.txt" "$texts/$there.txt" && cmp -s "$texts/$source.txt" "$texts/$back.txt"; then
    text="$texts/$source.txt"
    echo "$(grep -c '^entity' "$text") entities, $(grep -cE '^ +point ' "$text") points," \
         "$(grep -cE '^ +(line|arc) ' "$text") profile elements: the same in all three files"
  else
    echo "the converted models differ from $source:"
    diff "$work/texts/$source.txt" "$work/texts/$back.txt" || true
    status=1
  fi
done
echo
echo "Converted files:"
ls -l
exit $status
