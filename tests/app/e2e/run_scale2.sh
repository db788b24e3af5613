#!/usr/bin/env bash
# The main window at a scale of 2 (QT_SCALE_FACTOR=2, as on a high-density screen) beside
# the same window at a scale of 1, each in a real X server (Xvfb) under openbox with the
# same letters, length and rows: the window must be twice the size, laid out the same in
# proportion, and show every text whole that is whole at a scale of 1.
#
#   run_scale2.sh HARNESS OUTDIR
#
# HARNESS is the program on a small fixture dictionary (tests/app/e2e/E2eHarness.cpp).
# Both screenshots, and the scale-2 one halved, land in OUTDIR.
set -euo pipefail

harness=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
desktop_begin scale "$outdir"
start_x_desktop 1400x1200

# Shows the window at scale $1 with the same letters, length and rows, and keeps a
# screenshot of it: $work/scale$1.box holds "X Y WIDTH HEIGHT".
show_at_scale() {
  local scale=$1
  QT_SCALE_FACTOR=$scale "$harness" >"$work/scale$scale.out" 2>"$work/scale$scale.err" &
  local pid=$!
  started+=("$pid")
  wait_for 30 xdotool search --onlyvisible --pid "$pid" || fail "no window at scale $scale"
  local window
  window=$(xdotool search --onlyvisible --pid "$pid" | head -n 1)
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
  # Keys only, so the pointer does not light anything up: letters, four slots more, Find.
  xdotool type --delay 40 holdstrangle
  xdotool key --delay 60 Right Right Right Right Return
  # The pointer (put on the handle at start) waits outside the window.
  xdotool mousemove --sync 1399 1199
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"
  echo "$X $Y $WIDTH $HEIGHT" >"$work/scale$scale.box"
  python3 "$here/scale_compare.py" crop "$work/Xvfb_screen0" "$X" "$Y" "$WIDTH" "$HEIGHT" \
    "$outdir/wordkite-scale$scale.png"
  echo "screenshot: $outdir/wordkite-scale$scale.png ($WIDTH x $HEIGHT)"
  xdotool mousemove --sync $((X + 566 * scale)) $((Y + 10 * scale)) click 1
  wait_for 20 sh -c "! kill -0 $pid" || fail "the window at scale $scale did not close"
  wait "$pid" || fail "the program at scale $scale ended with an error: $(cat "$work/scale$scale.err")"
  grep -qx 'length 12' "$work/scale$scale.out" || fail "the length keys did not reach 12 at scale $scale"
}

show_at_scale 1
show_at_scale 2

read -r _ _ w1 h1 <"$work/scale1.box"
read -r _ _ w2 h2 <"$work/scale2.box"
[ "$w2" -eq $((2 * w1)) ] && [ "$h2" -eq $((2 * h1)) ] ||
  fail "at scale 2 the window is $w2 x $h2, not twice $w1 x $h1"
diff -u "$work/scale1.out" "$work/scale2.out" || fail "the two scales listed other rows"
python3 "$here/scale_compare.py" compare "$outdir/wordkite-scale1.png" \
  "$outdir/wordkite-scale2.png" "$outdir/wordkite-scale2-halved.png" ||
  fail "the window at scale 2 is laid out otherwise than at scale 1"
# The logo and the caption's minimise and close glyphs are drawn in the screen's own
# pixels, not enlarged (their places in the window at scale 1).
python3 "$here/scale_compare.py" sharp "$outdir/wordkite-scale2.png" 10 9 32 32 ||
  fail "the logo is enlarged at scale 2, not drawn at its scale"
python3 "$here/scale_compare.py" sharp "$outdir/wordkite-scale2.png" 545 1 42 18 ||
  fail "the close glyph is enlarged at scale 2, not drawn at its scale"
python3 "$here/scale_compare.py" sharp "$outdir/wordkite-scale2.png" 519 1 26 18 ||
  fail "the minimise glyph is enlarged at scale 2, not drawn at its scale"
echo "ok: at scale 2 the window is twice the size ($w2 x $h2), laid out as at scale 1, every" \
  "text whole, the logo and the caption glyphs drawn at the scale"
