#!/bin/sh
# Runs a test program as on a desktop whose accessibility bus is on: a private session bus
# (dbus-run-session) with the accessibility bus started on it, an X server of its own
# (run_on_own_x_server.sh), and Qt's bridge to the bus switched on as a screen reader switches it on.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
test_bin="$1"
shift
for tool in dbus-run-session dbus-send; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is missing: scripts/install-deps.sh installs it" >&2
        exit 1
    fi
done
if [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
    echo "the accessibility bus (at-spi2-core) is missing: scripts/install-deps.sh installs it" >&2
    exit 1
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -m 700 "$tmp/run"
XDG_RUNTIME_DIR="$tmp/run" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export XDG_RUNTIME_DIR QT_LINUX_ACCESSIBILITY_ALWAYS_ON
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS || true
# The accessibility bus starts on its first call; the bus daemons' notes are left out.
dbus-run-session -- sh -c '
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
    rc_dir="$1"; shift
    sh "$@"; echo $? >"$rc_dir/rc"' sh "$tmp" "$here/run_on_own_x_server.sh" "$test_bin" "$@" 2>&1 |
    grep -v -e "^dbus-daemon\[" -e "Failed to set fd limit" -e "^SpiRegistry daemon" -e "Could not open X display" || true
exit "$(cat "$tmp/rc" 2>/dev/null || echo 1)"
