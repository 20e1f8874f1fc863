#!/bin/sh
# Runs the given test inside a private D-Bus session with an unlocked gnome-keyring, in a throw-away home.
set -eu
test_bin="$1"
if ! command -v dbus-run-session >/dev/null 2>&1 || ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
    exec "$test_bin" # skips itself
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
HOME="$tmp" XDG_RUNTIME_DIR="$tmp/run" ZARVIK_KEYRING_SESSION=1
export HOME XDG_RUNTIME_DIR ZARVIK_KEYRING_SESSION
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS || true
# The bus daemon's note about its fd limit is noise when run as root.
dbus-run-session -- sh -c '
    printf "zarvik-test\n" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
    "$1"; echo $? >"$2/rc"' sh "$test_bin" "$tmp" 2>&1 | grep -v "Failed to set fd limit" || true
exit "$(cat "$tmp/rc" 2>/dev/null || echo 1)"
