#!/usr/bin/env bash
# Starts the window under a virtual X server and writes pictures of it as PNG:
# scripts/screenshot.sh [FILE.png] (default build/kestrum-window.png); beside it, the save
# dialog after generating (kestrum-save-dialog.png) and after generating two versions, with its
# list of file kinds open (kestrum-save-versions.png), the question before clearing unsaved
# exercises (kestrum-question.png), the 更多设置 dialog (kestrum-more-settings.png), the open
# preset list (kestrum-presets.png), the list of what 混合 mixes (kestrum-mix.png) and a block
# of three-term whole-number exercises with brackets (kestrum-terms.png). Without FILE it also renews the README's picture of the window,
# docs/kestrum-window.png. Builds the program first when it is missing. Then renders the first
# pages of sample printed sheets and keys (scripts/print_samples.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/kestrum-window.png}
if [ ! -x build/src/app/kestrum ]; then
  bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release -DKESTRUM_BUILD_APP=ON
fi

# picture FILE [BUTTON...]: the window after pressing the buttons, with the dialog they opened.
picture() {
  local file=$1
  shift
  local clicks=()
  for button in "$@"; do clicks+=(--click "$button"); done
  rm -f "$file"
  xvfb-run -a -s "-screen 0 1280x800x24" build/src/app/kestrum --screenshot "$file" "${clicks[@]}"
  if [ ! -s "$file" ]; then
    echo "screenshot: no picture was written to $file" >&2
    exit 1
  fi
  echo "screenshot: $file"
}

folder=$(dirname "$out")
picture "$out"
picture "$folder/kestrum-save-dialog.png" BitBtn1 BitBtn2
picture "$folder/kestrum-save-versions.png" VersionsSpin BitBtn1 BitBtn2 fileTypeCombo
picture "$folder/kestrum-question.png" BitBtn1 BitBtn3
picture "$folder/kestrum-more-settings.png" MoreSettingsButton
picture "$folder/kestrum-presets.png" PresetBox
picture "$folder/kestrum-mix.png" RadioGroup2Item0 RadioGroup1Item4 MixBox
picture "$folder/kestrum-terms.png" RadioGroup2Item0 RadioGroup1Item4 SpinEdit7 BracketsCheckBox BitBtn1
if [ $# -eq 0 ]; then
  cp "$out" docs/kestrum-window.png
  echo "screenshot: docs/kestrum-window.png"
fi
bash scripts/print_samples.sh
