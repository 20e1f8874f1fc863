#!/bin/sh
# Runs the given test inside a private D-Bus session with gnome-keyring, in a throw-away home: its keyring
# "login" is made with the password zarvik-test and unlocked. With Xvfb, xdotool and gcr there, the
# session has an X server of its own (run_on_own_x_server.sh), where the keyring's own prompts show, so
# that the test can answer them as a user would; ZARVIK_KEYRING_PROMPTS=1 then says so.
#   run_keyring_test.sh TEST_BINARY
set -eu
here=$(cd "$(dirname "$0")" && pwd)
if [ "${1:-}" = --in-session ]; then
    shift
    test_bin="$1"
    tmp=$(mktemp -d)
    trap 'rm -rf "$tmp"' EXIT
    mkdir -m 700 "$tmp/run"
    HOME="$tmp" XDG_RUNTIME_DIR="$tmp/run" XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config"
    ZARVIK_KEYRING_SESSION=1 ZARVIK_KEYRING_PASSWORD=zarvik-test
    # The prompter is started by the bus and takes its environment: no accessibility bus for it.
    NO_AT_BRIDGE=1 QT_QPA_PLATFORM=offscreen
    export HOME XDG_RUNTIME_DIR XDG_DATA_HOME XDG_CONFIG_HOME ZARVIK_KEYRING_SESSION ZARVIK_KEYRING_PASSWORD
    export NO_AT_BRIDGE QT_QPA_PLATFORM
    unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS XDG_CURRENT_DESKTOP DESKTOP_SESSION || true
    # The bus daemon's notes (its fd limit as root, the services it starts) and the prompter's about a
    # bus that has gone at the end are noise.
    dbus-run-session -- sh -c '
        printf "%s" "$ZARVIK_KEYRING_PASSWORD" | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1
        "$1"; echo $? >"$2/rc"' sh "$test_bin" "$tmp" 2>&1 |
        grep -v -e "Failed to set fd limit" -e "^dbus-daemon\[" -e "^discover_other_daemon" \
            -e "couldn't connect to session bus" -e "^(gcr-prompter:" -e "^$" || true
    exit "$(cat "$tmp/rc" 2>/dev/null || echo 1)"
fi
test_bin="$1"
if ! command -v dbus-run-session >/dev/null 2>&1 || ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
    exec "$test_bin" # skips itself
fi
if command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 && [ -x /usr/libexec/gcr-prompter ]; then
    ZARVIK_KEYRING_PROMPTS=1
    export ZARVIK_KEYRING_PROMPTS
    # The server first, so that the bus, and the prompter it starts, know the display.
    exec sh "$here/run_on_own_x_server.sh" --keep-server sh "$0" --in-session "$test_bin"
fi
unset DISPLAY || true
exec sh "$0" --in-session "$test_bin"
