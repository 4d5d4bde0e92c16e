#!/usr/bin/env bash
# Runs the differential test of constant folding on more expressions than the test command does:
# scripts/differential.sh [COUNT [SEED]], by default 100000 expressions from seed 1.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BUILD_TESTS=ON >/dev/null
cmake --build build --target compiler_tests
KESTRUM_DIFFERENTIAL_COUNT=${1:-100000} KESTRUM_DIFFERENTIAL_SEED=${2:-1} \
  build/tests/compiler_tests --gtest_filter='FoldingDifferential.*'
