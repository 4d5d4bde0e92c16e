#!/usr/bin/env bash
# Builds the two fuzz targets (clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz and runs them side by side.
#   scripts/fuzz.sh [SECONDS]  fuzzes each target for SECONDS (default 600) from its checked-in
#                              corpus in fuzz/corpus, keeping what it adds in build-fuzz/corpus;
#                              an input that runs longer than a second counts as a finding.
#   scripts/fuzz.sh --gate     what the test command runs: every checked-in input once, then a
#                              fixed number of mutations from a fixed seed, with a time-out far
#                              above the compiled code's own deadline, so a slow machine cannot
#                              fail it by chance.
# An input that crashes, trips a sanitizer or a checked property, or runs over the time-out is
# saved in build-fuzz/findings and makes the script fail.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTRUM_BUILD_FUZZ=ON -DKESTRUM_BUILD_TESTS=OFF -DKESTRUM_BUILD_APP=OFF >/dev/null
cmake --build build-fuzz --target expression_fuzzer parameters_fuzzer

targets=(expression parameters)
mkdir -p build-fuzz/findings
if [ "${1:-}" = "--gate" ]; then
  # -runs counts mutations after the corpus is read. New inputs go to the first folder, a fresh
  # one, so the checked-in corpus stays as it is and every gate run starts from the same inputs.
  mode_flags=(-seed=1 -runs=20000 -timeout=30)
  corpus_of() {
    rm -rf "build-fuzz/gate-corpus/$1"
    mkdir -p "build-fuzz/gate-corpus/$1"
    echo "build-fuzz/gate-corpus/$1 fuzz/corpus/$1"
  }
else
  mode_flags=(-max_total_time="${1:-600}" -timeout=1)
  corpus_of() { mkdir -p "build-fuzz/corpus/$1"; echo "build-fuzz/corpus/$1 fuzz/corpus/$1"; }
fi

pids=()
for target in "${targets[@]}"; do
  # shellcheck disable=SC2046 # the corpus folders are separate arguments
  "build-fuzz/fuzz/${target}_fuzzer" "${mode_flags[@]}" -print_final_stats=1 \
    -artifact_prefix="build-fuzz/findings/$target-" $(corpus_of "$target") \
    >"build-fuzz/$target.log" 2>&1 &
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
