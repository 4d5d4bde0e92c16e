#!/usr/bin/env bash
# Installs a build tree into a fresh prefix with "cmake --install" and checks the installation as
# a desktop and a user meet it: every file in its place, the desktop entry valid and pointing at
# the installed program and icon, each PNG icon of the size its folder names, the command-line
# tool computing, and the window program, with no screen, showing the guide from share/kestrum.
#   tests/install/install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failures=0
fail() {
  echo "install test: $*" >&2
  failures=$((failures + 1))
}

icon_sizes=(16 22 24 32 48 64 128 256)
files=(bin/kestrum bin/kestrum-cli share/kestrum/使用说明.txt share/applications/kestrum.desktop
       share/icons/hicolor/scalable/apps/kestrum.svg share/man/man1/kestrum-cli.1.gz)
for size in "${icon_sizes[@]}"; do
  files+=("share/icons/hicolor/${size}x${size}/apps/kestrum.png")
done
for file in "${files[@]}"; do
  [ -s "$prefix/$file" ] || fail "$file is missing or empty"
done
for program in kestrum kestrum-cli; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not executable"
done

desktop=$prefix/share/applications/kestrum.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects kestrum.desktop"
exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$prefix/bin/$exec_program" ] || fail "the desktop entry starts '$exec_program', not installed"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -s "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
  fail "the desktop entry's icon '$icon' is not in the hicolor theme"

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in "${icon_sizes[@]}"; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/kestrum.png
  [ -s "$png" ] || continue
  read -r width height < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [ "$width x $height" = "$size x $size" ] ||
    fail "${size}x${size}/apps/kestrum.png is $width x $height pixels"
done

man_page=$prefix/share/man/man1/kestrum-cli.1.gz
[ "$(gzip -dc "$man_page" 2>/dev/null | head -c 4)" = ".TH " ] ||
  fail "kestrum-cli.1.gz is not a gzip-compressed manual page"

sum=$("$prefix/bin/kestrum-cli" eval '1+1') || fail "the installed kestrum-cli eval '1+1' failed"
[ "${sum:-}" = 2 ] || fail "the installed kestrum-cli eval '1+1' printed '${sum:-}', not 2"

guide=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/kestrum" --check-guide) ||
  fail "the installed window program does not show its guide"
[ "${guide:-}" = "$prefix/share/kestrum/使用说明.txt" ] ||
  fail "the installed window program read its guide from '${guide:-}'"

if ((failures)); then
  echo "install test: $failures checks failed" >&2
  exit 1
fi
echo "install test: every check passed in $prefix"
