#!/usr/bin/env bash
# Builds the two fuzz targets (clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs them side by side for SECONDS each
# (default 600): scripts/fuzz.sh [SECONDS]. Each starts from its checked-in corpus in
# fuzz/corpus and keeps what it adds in build-fuzz/corpus. An input that crashes, trips a
# sanitizer or a checked property, or runs longer than a second is saved in build-fuzz/findings
# and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
bash scripts/setup.sh
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTRUM_BUILD_FUZZ=ON -DKESTRUM_BUILD_TESTS=OFF -DKESTRUM_BUILD_APP=OFF >/dev/null
cmake --build build-fuzz --target expression_fuzzer parameters_fuzzer

targets=(expression parameters)
pids=()
mkdir -p build-fuzz/findings
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  "build-fuzz/fuzz/${target}_fuzzer" -max_total_time="$seconds" -timeout=1 -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$target-" "build-fuzz/corpus/$target" \
    "fuzz/corpus/$target" >"build-fuzz/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  if ! wait "${pids[$i]}"; then
    status=1
    echo "fuzz: ${targets[$i]} found a fault; see build-fuzz/${targets[$i]}.log and build-fuzz/findings"
  fi
  echo "fuzz: ${targets[$i]}: $(grep -E '^#[0-9]+' "build-fuzz/${targets[$i]}.log" | tail -n 1)"
done
exit "$status"
