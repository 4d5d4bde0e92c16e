#!/usr/bin/env bash
# Builds the benchmark in release mode in its own tree (build-bench) and prints its table:
# Kestrum beside muparser, fparser and native x87 code. Installs only the packages missing.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build libmuparser-dev libfparser-dev)
missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if ((${#missing[@]})); then
  echo "bench: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BUILD_BENCH=ON \
  -DKESTRUM_BUILD_TESTS=OFF -DKESTRUM_BUILD_APP=OFF >/dev/null
cmake --build build-bench -j 2 --target kestrum_bench >/dev/null
build-bench/bench/kestrum_bench
