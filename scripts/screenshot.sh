#!/usr/bin/env bash
# Starts the window under a virtual X server, writes a picture of it as PNG and exits:
# scripts/screenshot.sh [FILE.png] (default build/kestrum-window.png). Builds the program first
# when it is missing. Then renders the first pages of sample printed sheets and keys
# (scripts/print_samples.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/kestrum-window.png}
if [ ! -x build/src/app/kestrum ]; then
  bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BUILD_APP=ON
fi
rm -f "$out"
xvfb-run -a -s "-screen 0 1280x800x24" build/src/app/kestrum --screenshot "$out"
if [ ! -s "$out" ]; then
  echo "screenshot: no picture was written to $out" >&2
  exit 1
fi
echo "screenshot: $out"
bash scripts/print_samples.sh
