#!/bin/sh
# Runs a test program on an X server of its own (Xvfb, the xcb platform), as on a user's desktop:
# for what depends on the desktop's keyboard scheme, which the offscreen platform does not have.
# Xvfb picks a free display itself (-displayfd), so parallel runs never meet, and ends with the last
# client (-terminate), also when this script is killed; no window manager.
set -eu
test_bin="$1"
shift
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "Xvfb is missing: scripts/install-deps.sh installs it" >&2
    exit 1
fi
tmp=$(mktemp -d)
xpid=""
cleanup() {
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -terminate 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xpid=$!
tries=0
while [ ! -s "$tmp/display" ]; do
    if ! kill -0 "$xpid" 2>/dev/null || [ "$tries" -ge 200 ]; then
        echo "Xvfb did not start:" >&2
        cat "$tmp/xvfb.log" >&2
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.05
done
mkdir -m 700 "$tmp/run"
DISPLAY=":$(head -n 1 "$tmp/display")" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$tmp/run"
export DISPLAY QT_QPA_PLATFORM XDG_RUNTIME_DIR
unset WAYLAND_DISPLAY || true
rc=0
"$test_bin" "$@" || rc=$?
exit "$rc"
