#!/usr/bin/env bash
# Saves a PNG of each tab of the main window in Italian and English (plain and with sample data).
# Usage: scripts/screenshot_tabs.sh [OUT_DIR]   (default build/screens)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screens}"
cmake --build build --target zarvik_screens >/dev/null
for lang in IT EN; do
  build/tests/layout/zarvik_screens "$out" "$lang"
  build/tests/layout/zarvik_screens "$out" "$lang" --sample
done
