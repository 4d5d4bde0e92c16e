#!/usr/bin/env bash
# Sets everything up, builds for release and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BUILD_TESTS=OFF
if [ -x build/src/app/kestrum ]; then
  exec build/src/app/kestrum "$@"
fi
echo "The window is not built yet; the command-line tool is build/src/cli/kestrum-cli:"
exec build/src/cli/kestrum-cli --help
