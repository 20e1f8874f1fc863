#!/usr/bin/env bash
# Counts what a screen reader sees of each page of the main window and of each dialog, through the
# desktop's accessibility bus (AT-SPI), as a user's screen reader would: the program on an X server of
# its own (Xvfb, xcb) and a private session bus with the accessibility bus on it.
# Usage: scripts/accessibility-census.sh [PROGRAM] [EN|IT]   (default build/src/zarvik, EN)
# Needs at-spi2-core, python3-gi and gir1.2-atspi-2.0 (Debian), besides what scripts/install-deps.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/src/zarvik}"
lang="${2:-EN}"
if [ "$program" = build/src/zarvik ]; then
  [ -f build/build.ninja ] || scripts/build.sh
  cmake --build build --target zarvik >/dev/null
fi
missing=()
for p in at-spi2-core python3-gi gir1.2-atspi-2.0 xvfb dbus; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing: ${missing[*]} (apt-get install ${missing[*]})" >&2
  exit 1
fi
program="$(realpath "$program")"
# The server stays for the whole run: the accessibility bus opens and closes the display before the
# program comes. A private session bus on it, whose daemons see the display; Debian's python, where
# python3-gi lives. The bus's daemons talk on the same outputs: their notes are left out.
sh tests/support/run_on_own_x_server.sh --keep-server \
  dbus-run-session -- /usr/bin/python3 tools/accessibility_census.py "$program" --lang "$lang" \
  2> >(grep -v -e dbus-daemon -e "X connection" >&2) | grep --line-buffered -v "^SpiRegistry daemon"
