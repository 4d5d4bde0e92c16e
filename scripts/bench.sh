#!/usr/bin/env bash
# Builds the benchmark in release mode in its own tree (build-bench) and prints its table:
# Kestrum beside muparser, fparser and native x87 code. Installs only the packages missing.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh libmuparser-dev libfparser-dev

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BUILD_BENCH=ON \
  -DKESTRUM_BUILD_TESTS=OFF -DKESTRUM_BUILD_APP=OFF >/dev/null
cmake --build build-bench -j 2 --target kestrum_bench >/dev/null
build-bench/bench/kestrum_bench
