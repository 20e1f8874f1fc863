#!/bin/sh
# Runs a test program on an X server of its own (Xvfb, the xcb platform), as on a user's desktop:
# for what depends on the desktop's keyboard scheme, which the offscreen platform does not have.
# Xvfb picks a free display itself (-displayfd), so parallel runs never meet, and ends with the last
# client (-terminate), also when this script is killed.
#   run_on_own_x_server.sh [--window-manager] [--keep-server] TEST_BINARY [ARGS...]
# With --window-manager, openbox manages the server's windows before the test starts, as a desktop's
# window manager does (frames, placement, the actions it allows); the run fails when it cannot start.
# With --keep-server, the server stays until the test program ends, for programs whose first client
# leaves before the next comes (the accessibility bus opens and closes the display as it starts).
set -eu
with_wm=""
terminate="-terminate"
while :; do
    case "${1:-}" in
    --window-manager) with_wm=1 ;;
    --keep-server) terminate="" ;;
    *) break ;;
    esac
    shift
done
test_bin="$1"
shift
need() {
    if ! command -v "$1" >/dev/null 2>&1; then
        echo "$1 is missing: scripts/install-deps.sh installs it" >&2
        exit 1
    fi
}
need Xvfb
if [ -n "$with_wm" ]; then
    need openbox
    need xprop
fi
tmp=$(mktemp -d)
xpid=""
wmpid=""
cleanup() {
    [ -n "$wmpid" ] && kill "$wmpid" 2>/dev/null && wait "$wmpid" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp $terminate 3>"$tmp/display" 2>"$tmp/xvfb.log" &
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
if [ -n "$with_wm" ]; then
    # A window manager announces itself on the root window once it manages the screen. One client
    # watches for that from before the manager starts: the server ends when its last client leaves.
    xprop -root -spy >"$tmp/wm-check" 2>&1 &
    spypid=$!
    sleep 0.1
    # Its own configuration and cache folders: the user's settings must not change what is measured.
    mkdir -p "$tmp/wm/config" "$tmp/wm/cache"
    XDG_CONFIG_HOME="$tmp/wm/config" XDG_CACHE_HOME="$tmp/wm/cache" openbox --sm-disable \
        >"$tmp/wm.log" 2>&1 &
    wmpid=$!
    tries=0
    until grep -q "^_NET_SUPPORTING_WM_CHECK(WINDOW): window id" "$tmp/wm-check"; do
        if ! kill -0 "$wmpid" 2>/dev/null || [ "$tries" -ge 200 ]; then
            kill "$spypid" 2>/dev/null || true
            echo "the window manager (openbox) did not start:" >&2
            cat "$tmp/wm.log" "$tmp/wm-check" >&2
            exit 1
        fi
        tries=$((tries + 1))
        sleep 0.05
    done
    kill "$spypid" 2>/dev/null || true
    wait "$spypid" 2>/dev/null || true
    ZARVIK_TEST_WINDOW_MANAGER=openbox
    export ZARVIK_TEST_WINDOW_MANAGER
fi
rc=0
"$test_bin" "$@" || rc=$?
exit "$rc"
