#!/usr/bin/env bash
# Compares what the compiler makes of a corpus with a recorded baseline (scripts/check_compiler.py
# says what is recorded and which changes are accepted).
#   scripts/check_compiler.sh            the sample: fuzz corpus, test strings, 2,000 generated
#   scripts/check_compiler.sh --full     the same with 100,000 generated, against
#                                        build-checker/full_baseline.tsv
#   add --record to write the baseline from this build instead (on the reference commit).
set -euo pipefail
cd "$(dirname "$0")/.."

full=0
mode=compare
for arg in "$@"; do
  case $arg in
    --full) full=1 ;;
    --record) mode=record ;;
    *) echo "usage: scripts/check_compiler.sh [--full] [--record]" >&2; exit 64 ;;
  esac
done

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BUILD_TESTS=ON >/dev/null
fi
cmake --build build -j 2 --target compiler_snapshot >/dev/null

if ((full)); then
  baseline=build-checker/full_baseline.tsv
  generate=100000
  mkdir -p build-checker
else
  baseline=tests/compiler/checker/sample_baseline.tsv
  generate=2000
fi

if [ "$mode" = record ]; then
  python3 scripts/check_compiler.py record build/tests/compiler_snapshot "$baseline" \
    --generate "$generate"
else
  if [ ! -f "$baseline" ]; then
    echo "check_compiler: no $baseline; record it on the reference commit with --record" >&2
    exit 64
  fi
  python3 scripts/check_compiler.py compare build/tests/compiler_snapshot "$baseline"
fi
