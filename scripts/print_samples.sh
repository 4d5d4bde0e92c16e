#!/usr/bin/env bash
# Writes a sample sheet of each exercise type as PDF with kestrum-cli and renders page 1 of the
# sheet and page 1 of its key to PNG with pdftoppm: build/print-sample-TYPE-sheet.png and
# build/print-sample-TYPE-key.png. Builds the command-line tool first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
cli=build/src/cli/kestrum-cli
if [ ! -x "$cli" ]; then
  bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
fi
for type in int dec frac; do
  for pages in sheet key; do
    base=build/print-sample-$type-$pages
    "$cli" generate --type "$type" --op mix --seed 17 --pdf "$base.pdf" --pages "$pages" >/dev/null
    pdftoppm -f 1 -l 1 -r 100 -png -singlefile "$base.pdf" "$base"
    rm -f "$base.pdf"
    echo "print sample: $base.png"
  done
done
