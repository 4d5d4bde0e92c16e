#!/usr/bin/env bash
# Sets everything up, builds for release and starts the window. Without a display it says so and
# shows how to use the command-line tool instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --run
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BUILD_TESTS=OFF \
  -DKESTRUM_BUILD_APP=ON
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/src/app/kestrum "$@"
fi
cat >&2 <<'MESSAGE'
run: this machine has no display (neither DISPLAY nor WAYLAND_DISPLAY is set), so the Kestrum
window cannot open here. Start it from a desktop session, or over ssh -X; a picture of the
window can be taken with scripts/screenshot.sh. The same workbench works without a display
through the command-line tool build/src/cli/kestrum-cli:
MESSAGE
if [ -x build/src/cli/kestrum-cli ]; then
  exec build/src/cli/kestrum-cli --help
fi
echo "run: build/src/cli/kestrum-cli is not built yet." >&2
exit 1
