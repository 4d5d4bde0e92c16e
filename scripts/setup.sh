#!/usr/bin/env bash
# Installs the Debian packages Kestrum needs, and only those missing:
#   scripts/setup.sh            what building, testing and the window need
#   scripts/setup.sh --run      only what building and running the program need
# Packages named as further arguments join them (scripts/setup.sh libmuparser-dev).
set -euo pipefail

# Building and running: the compiler, Qt with its Chinese translations, the CJK fonts.
run_packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-translations-l10n fonts-noto-cjk)
# Testing: GoogleTest, GMP as an oracle, a comma-decimal locale, a virtual X server for
# screenshots, clang with libFuzzer, desktop-file-validate for the installed desktop entry,
# Poppler's tools as the oracle of the PDF tests, Python for the compiler checker.
test_packages=(libgtest-dev libgmp-dev locales xvfb xauth clang-14 libclang-rt-14-dev
               desktop-file-utils poppler-utils python3)

profile=all
if [ "${1:-}" = "--run" ]; then
  profile=run
  shift
fi
packages=("$@" "${run_packages[@]}")
if [ "$profile" = all ]; then packages+=("${test_packages[@]}"); fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

# A locale whose decimal separator is a comma, so the tests can check that numbers are written
# with "." whatever the user's locale.
if [ "$profile" = all ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  "${sudo_cmd[@]}" sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  "${sudo_cmd[@]}" locale-gen >/dev/null
fi
