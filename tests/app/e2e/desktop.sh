# The private desktop the real-window tests run on, sourced by each of them: a work folder
# and the processes started for the test, both gone when the script ends; an X server
# (Xvfb) whose screen can be read as a file; a window manager (openbox); and the small
# helpers every such test needs. Sourcing only defines functions; desktop_begin starts.
#
#   source tests/app/e2e/desktop.sh
#   desktop_begin NAME OUTDIR     work folder, clean-up on exit, failure screenshot name
#   require_tools TOOL...         fails naming the first tool that is missing
#   start_x_desktop [WxH]         Xvfb as DISPLAY for Qt's xcb platform, with openbox
#
# Variables for the script: `work` (its own folder, removed on exit), `started` (add the
# pid of every process it starts; each is ended on exit), `x_display` (":N" of the X
# server), `failure_logs` (files whose last lines fail prints).

desktop_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=
started=()
failure_logs=()
failure_screenshot=
x_display=

# Makes OUTDIR and a work folder, and ends every process in `started` and removes the work
# folder when the script exits. A failure leaves OUTDIR/wordkite-NAME-failure.png behind.
desktop_begin() {
  local name=$1
  outdir=$2
  mkdir -p "$outdir"
  work=$(mktemp -d)
  failure_screenshot="$outdir/wordkite-$name-failure.png"
  trap desktop_cleanup EXIT
}

desktop_cleanup() {
  local pid
  for pid in "${started[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${started[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  [ -z "$work" ] || rm -rf "$work"
}

# Says why the test failed, keeps a screenshot of the screen as it was and the end of each
# log in `failure_logs`, and ends the script with status 1.
fail() {
  echo "FAIL: $*" >&2
  if [ -n "$failure_screenshot" ] && [ -f "$work/Xvfb_screen0" ]; then
    python3 "$desktop_dir/xwd_to_png.py" "$work/Xvfb_screen0" "$failure_screenshot" &&
      echo "screenshot: $failure_screenshot" >&2
  fi
  local log
  for log in "${failure_logs[@]}"; do
    if [ -s "$log" ]; then
      echo "--- $(basename "$log"):" >&2
      # A sanitizer's report is told from its first line, where it names the fault.
      if grep -q "ERROR: [A-Za-z]*Sanitizer\|runtime error:" "$log"; then
        grep -m 1 -A 40 "ERROR: [A-Za-z]*Sanitizer\|runtime error:" "$log" >&2
      else
        tail -n 20 "$log" >&2
      fi
    fi
  done
  exit 1
}

require_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
  done
}

# Waits until a command succeeds, trying every 0.1 s for at most $1 seconds; fails (returns
# 1) when it never does.
wait_for() {
  local tries=$(($1 * 10))
  shift
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

file_not_empty() { [ -s "$1" ]; }

# The whole screen as OUTDIR/NAME.
screenshot() {
  python3 "$desktop_dir/xwd_to_png.py" "$work/Xvfb_screen0" "$outdir/$1"
  echo "screenshot: $outdir/$1"
}

# Moves the X pointer to (x, y) on the screen and waits until it is there. xdotool's --sync
# waits for the pointer to move, which it never does when it is there already: then it
# would wait out its own timeout (about 15 s).
move_pointer() {
  [[ $(xdotool getmouselocation 2>/dev/null) == "x:$1 y:$2 "* ]] ||
    xdotool mousemove --sync "$1" "$2"
}

# Starts an X server of the given size (1024x768 when none is given) whose screen is the
# file $work/Xvfb_screen0, and sets `x_display`. DISPLAY is left alone.
start_xvfb() {
  local size=${1:-1024x768}
  Xvfb -displayfd 3 -screen 0 "${size}x24" -fbdir "$work" -nolisten tcp \
    3>"$work/display" 2>"$work/xvfb.log" &
  started+=($!)
  wait_for 20 file_not_empty "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  x_display=":$(tr -d '[:space:]' <"$work/display")"
}

window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }

# Ready, or ended without becoming so.
openbox_settled() { window_manager_ready || ! kill -0 "$1" 2>/dev/null; }

# Starts openbox on DISPLAY and waits until it manages the screen. A loaded machine can keep
# it from settling for a while, and openbox sometimes gives up on a display that has only
# just opened, by ending or by hanging: then it is started again, up to three times 30 s.
# Fails, with its log, when it never settles.
start_openbox() {
  local attempt pid
  : >"$work/openbox.log"
  for attempt in 1 2 3; do
    openbox --sm-disable >>"$work/openbox.log" 2>&1 &
    pid=$!
    started+=("$pid")
    wait_for 30 openbox_settled "$pid" || true
    window_manager_ready && return 0
    echo "openbox did not take the screen (attempt $attempt); starting it again" >&2
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  fail "openbox did not take the screen: $(cat "$work/openbox.log")"
}

# The X desktop for Qt's xcb platform: Xvfb of the given size as DISPLAY, with openbox.
start_x_desktop() {
  start_xvfb "$@"
  export DISPLAY=$x_display
  unset WAYLAND_DISPLAY
  export QT_QPA_PLATFORM=xcb
  start_openbox
}
