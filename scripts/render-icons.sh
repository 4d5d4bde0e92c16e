#!/usr/bin/env bash
# Renders data/icons/kestrum.svg into the PNG sizes that are checked in beside it
# (data/icons/NxN/kestrum.png). Run it after changing the SVG; the build only copies the PNGs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh librsvg2-bin
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "data/icons/${size}x${size}"
  rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio \
    --output "data/icons/${size}x${size}/kestrum.png" data/icons/kestrum.svg
done
echo "render-icons: data/icons/*/kestrum.png"
