#!/usr/bin/env bash
# Builds the benchmark in release mode in its own tree (build-bench) and prints its table:
# Kestrum beside muparser, fparser and native x87 code. Installs only the packages missing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh libmuparser-dev libfparser-dev

# The build's own output only when it fails, so the table stays readable.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BUILD_BENCH=ON \
         -DKESTRUM_BUILD_TESTS=OFF -DKESTRUM_BUILD_APP=OFF &&
       cmake --build build-bench -j 2 --target kestrum_bench; } >"$log" 2>&1; then
  cat "$log" >&2
  echo "bench: the build failed" >&2
  exit 1
fi
build-bench/bench/kestrum_bench
