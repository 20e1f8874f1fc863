#!/usr/bin/env bash
# Saves PNGs of the splash, the About box, the save prompt, the online dialogs and the main window (with its two menus)
# in Italian and English, drawn offscreen.   Usage: scripts/screenshots.sh [OUT_DIR]  (default screenshots/)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-screenshots}"
[ -f build/build.ninja ] || scripts/build.sh
cmake --build build --target shell_screens >/dev/null
export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
for lang in EN IT; do
  build/tools/shell_screens/shell_screens "$out" "$lang"
done
if [ -x scripts/screenshot_tabs.sh ]; then
  scripts/screenshot_tabs.sh "$out"
fi
