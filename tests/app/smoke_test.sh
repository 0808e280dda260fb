#!/usr/bin/env bash
# Smoke test of the real program on an X server (ctest runs it through xvfb-run): start korrin,
# wait for its window, click inside the box and check that the readout changed, open "test1"
# from the keyboard and cancel it, quit through File > Exit, and check the exit status and that
# the run left no settings behind. Every wait polls with a generous limit, so a slow machine
# only makes it slower.
#
# usage: smoke_test.sh path/to/korrin
set -euo pipefail

korrin=$1
work=$(mktemp -d)
pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -s "$work/stderr" ] && { echo "--- korrin's standard error:" >&2; cat "$work/stderr" >&2; }
    exit 1
}

# Polls a command every 0.2 s for up to $1 seconds.
wait_for() {
    local limit=$1
    shift
    local tries=$((limit * 5))
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.2
    done
}

# A fresh home and configuration folder: whatever the run writes there is found afterwards.
export QT_QPA_PLATFORM=xcb
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
export XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$korrin" 2>"$work/stderr" &
pid=$!

visible_window() { xdotool search --onlyvisible --name "^$1\$" | head -1 | grep .; }
# An open menu is a second visible window of the program.
menu_open() { [ "$(xdotool search --onlyvisible --classname korrin | wc -l)" -ge 2 ]; }

wait_for 60 visible_window korrin || fail "no window \"korrin\" appeared"
win=$(visible_window korrin)
xdotool windowfocus --sync "$win" 2>/dev/null || true

# The readout lines sit at the top left of the view, under the menu and the toolbar.
readout() { import -window "$win" -crop 300x80+0+45 +repage "$1"; }
# The same picture twice in a row, and not a blank one: the window has painted and settled.
settled() { readout "$work/a.png" && sleep 0.3 && readout "$work/b.png" &&
            [ "$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1)" = 0 ] &&
            [ "$(identify -format %k "$work/b.png")" -gt 1 ]; }
changed() { readout "$work/after.png" &&
            [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)" != 0 ]; }

wait_for 60 settled || fail "the window did not settle"
cp "$work/b.png" "$work/before.png"

# Inside the box: the default box spans 50 to 90 percent of the view's width.
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove --window "$win" $((WIDTH * 70 / 100)) $((HEIGHT * 45 / 100)) click 1
wait_for 30 changed || fail "the readout did not change after a click inside the box"

# "test1" from the keyboard: Alt+F opens File on "E&xit", Down moves to "test1".
xdotool key alt+f
wait_for 30 menu_open || fail "Alt+F did not open the File menu"
xdotool key Down Return
wait_for 30 visible_window "GBox settings" || fail "\"test1\" did not open \"GBox settings\""
xdotool key Escape
wait_for 30 bash -c '! xdotool search --onlyvisible --name "^GBox settings\$" | grep -q .' ||
    fail "Escape did not close \"GBox settings\""

# File > Exit.
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key alt+f
wait_for 30 menu_open || fail "Alt+F did not open the File menu for Exit"
xdotool key Return
wait_for 30 bash -c "! kill -0 $pid" || fail "File > Exit did not end the program"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "korrin ended with status $status"

leftovers=$(find "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" -type f | sed "s|$work/||")
[ -z "$leftovers" ] || fail "the run left files behind: $leftovers"
echo "korrin smoke test passed"
