#!/usr/bin/env bash
# The main window on Wayland: the program on Qt's wayland platform in a weston compositor,
# which runs nested in an X server (Xvfb) so that real input reaches it: xdotool moves the
# X pointer and presses keys over weston's output window, and weston hands them on to the
# program as Wayland pointer and keyboard events, as a person's mouse and keyboard would.
# Nothing here asks the program where its window is: Wayland does not tell clients, so
# the window is found on the screen.
#
#   run_wayland.sh HARNESS OUTDIR
#
# HARNESS is the program on a small fixture dictionary that prints its rows and its final
# state (tests/app/e2e/E2eHarness.cpp). Screenshots land in OUTDIR.
set -euo pipefail

harness=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
desktop_begin wayland "$outdir"
require_tools weston Xvfb xdotool

# --- the desktop: an X server, and weston's output as its only window ---------------------

width=1024
height=768
background=336699

# The X screen is a strip taller than weston's output, so that the pointer can leave
# weston's window and come back in: only that tells weston where the pointer is. Moved
# only inside, weston moves its own pointer by the steps it sees, from wherever it thinks
# the pointer was, and when the window appeared under the resting pointer that guess can
# be hundreds of pixels off: every click then lands elsewhere.
strip=32
start_xvfb ${width}x$((height + strip))
x() { DISPLAY=$x_display xdotool "$@"; }
failure_logs=("$work/weston.log" "$work/harness.log")

runtime="$work/runtime"
mkdir -m 700 "$runtime"
socket=wordkite-test
cat >"$work/weston.ini" <<INI
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff$background
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[keyboard]
keymap_layout=us
INI
DISPLAY=$x_display XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman \
  --width=$width --height=$height --socket=$socket --config="$work/weston.ini" \
  >"$work/weston.log" 2>&1 &
started+=($!)
wait_for 30 test -S "$runtime/$socket" || fail "weston did not start"

pixel() { python3 "$here/xwd_pixel.py" "$work/Xvfb_screen0" "$1" "$2"; }
pixel_is() { [ "$(pixel "$1" "$2")" = "$3" ]; }
pixel_is_not() { [ "$(pixel "$1" "$2")" != "$3" ]; }
# Weston draws its pointer at the top-left corner until the pointer first moves: the
# desktop is looked for at the bottom-left one.
wait_for 30 pixel_is 4 $((height - 5)) "${background^^}" ||
  fail "weston showed no desktop"

# Sets WX, WY, WW, WH: where the window is, found by its difference from the desktop.
find_window() {
  local box
  box=$(python3 "$here/screen_window.py" box "$work/Xvfb_screen0" "$background" "$height") || return 1
  read -r WX WY WW WH <<<"$box"
}

window_is_at() {
  find_window && [ "$WX" = "$1" ] && [ "$WY" = "$2" ]
}

point_at() { x mousemove --sync $((WX + $1)) $((WY + $2)); }
click_at() {
  point_at "$1" "$2"
  x click 1
}

# --- the program -------------------------------------------------------------------------

# The pointer enters weston's window from the strip below it, and waits in a corner, away
# from where weston puts the window.
x mousemove --sync $((width / 2)) $((height + strip / 2))
x mousemove --sync $((width - 2)) $((height - 2))
env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland \
  "$harness" >"$work/harness.out" 2>"$work/harness.log" &
app_pid=$!
started+=("$app_pid")

shown() { find_window && [ "$WW" -ge 560 ] && [ "$WW" -le 640 ] && [ "$WH" -ge 470 ] && [ "$WH" -le 540 ]; }
wait_for 30 shown || fail "no window of the program's size on the screen"
sleep 0.5
find_window
echo "window at $WX, $WY, $WW x $WH"

# The same places as in the X test, in the window's own coordinates.
source "$here/window_places.sh"

# Letters typed on the keyboard reach the window.
click_at "$tiles_x" "$tiles_y"
x type --delay 40 holdstrangle

# The handle: the pointer cannot be put back on it here, so it follows the pointer: one
# jump of four slots to the right takes it from 8 to 12 slots.
point_at "$(handle_x 8)" "$handle_y"
x mousedown 1
sleep 0.2
x mousemove_relative --sync $((37 * 4)) 0
sleep 0.2
x mouseup 1

click_at "$find_button_x" "$find_button_y"
sleep 0.5
screenshot wordkite-wayland-found.png

# A row's tip shows beside the pointer, as on X11.
point_at 300 320
x mousemove_relative --sync 2 0
sleep 1.5
screenshot wordkite-wayland-row-tip.png
point_at 300 60
sleep 0.3

# Dict asks in a dialog of its own, a second Wayland window, which takes the keys.
window_alone() { find_window && [ "$WX" = "$main_x" ] && [ "$WY" = "$main_y" ] && [ "$WW" = "$main_w" ]; }
main_x=$WX main_y=$WY main_w=$WW
click_at "$dict_button_x" "$dict_button_y"
wait_for 20 sh -c "! { python3 '$here/screen_window.py' box '$work/Xvfb_screen0' $background $height | grep -qx '$main_x $main_y $main_w $WH'; }" ||
  fail "Dict showed no dialog"
sleep 0.5
screenshot wordkite-wayland-dict.png
x type --delay 40 apple
x key Return
wait_for 20 window_alone || fail "the Dict dialog did not close"

# The close button lights up under the pointer, and goes dark again when the pointer leaves
# the window over its top edge, where the program cannot see it any more.
close_normal=$(pixel $((WX + close_x)) $((WY + close_y + 4)))
point_at "$close_x" "$close_y"
x mousemove_relative --sync 1 0
wait_for 5 pixel_is_not $((WX + close_x + 1)) $((WY + close_y + 4)) "$close_normal" ||
  fail "the close button did not light up under the pointer"
x mousemove --sync $((WX + close_x)) $((WY - 30))
wait_for 5 pixel_is $((WX + close_x + 1)) $((WY + close_y + 4)) "$close_normal" || {
  screenshot wordkite-wayland-hover.png
  fail "the close button stayed lit after the pointer left the window"
}

# The window moves by its title: weston takes the move over from the press.
start_x=$WX start_y=$WY
point_at "$title_x" "$title_y"
x mousedown 1
sleep 0.3
for step in 1 2 3 4; do
  x mousemove --sync $((start_x + title_x + 15 * step)) $((start_y + title_y + 10 * step))
  sleep 0.1
done
x mouseup 1
wait_for 10 window_is_at $((start_x + 60)) $((start_y + 40)) ||
  fail "the window did not follow its title (at $WX, $WY; expected $((start_x + 60)), $((start_y + 40)))"
screenshot wordkite-wayland-moved.png

click_at "$close_x" "$close_y"
wait_for 20 sh -c "! kill -0 $app_pid" || fail "the close button did not end the program"
wait "$app_pid" || fail "the program ended with an error"

{
  found_rows
  echo dict
  echo "row 1|apple|a round fruit"
  echo "top 0"
  echo "length 12"
  echo "letters HOLDSTRANGLE"
} >"$work/expected"
diff -u "$work/expected" "$work/harness.out" || fail "the window showed other rows"

# The program says nothing about what Wayland cannot do.
if grep -i 'wayland\|cursor' "$work/harness.log"; then
  fail "the program printed warnings"
fi
echo "ok: on Wayland the window showed, took typed letters, followed the handle, listed the" \
  "rows, asked for a word in a dialog, cleared its hover frame when the pointer left, moved by its title, printed nothing"
