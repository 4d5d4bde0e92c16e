#!/usr/bin/env bash
# Sets everything up, builds, and runs every test twice: once as built for release, once under
# AddressSanitizer and UndefinedBehaviorSanitizer; then takes a picture of the window under a
# virtual X server and replays the fuzz corpus with a fixed run of mutations. Exits non-zero on
# any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BUILD_TESTS=ON \
  -DKESTRUM_BUILD_APP=ON
(cd build && ctest --output-on-failure -j "$jobs")

bash scripts/build.sh build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKESTRUM_SANITIZE=ON
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs")

if command -v xvfb-run >/dev/null; then
  bash scripts/screenshot.sh build/kestrum-window.png
else
  echo "test: xvfb-run could not be installed here; skipping the window screenshot"
fi

bash scripts/check_compiler.sh
bash scripts/fuzz.sh --gate
