#!/usr/bin/env bash
# End-to-end test of the main window: a real X server (Xvfb) with a real window manager
# (openbox), driven with xdotool the way a person would use the program.
#
#   run_e2e.sh HARNESS PROGRAM OUTDIR
#
# HARNESS is the program built with a small fixture dictionary of its own; it prints the
# window's final state when it ends. PROGRAM is the shipped wordkite next to data.zvk.
# Screenshots land in OUTDIR.
set -euo pipefail

harness=$1
program=$2
outdir=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
desktop_begin e2e "$outdir"

# The colour of the screen at (dx, dy) in the window's client area, as RRGGBB.
pixel_at() {
  window_position
  python3 "$here/xwd_pixel.py" "$work/Xvfb_screen0" $((X + $1)) $((Y + $2))
}

pixel_is() { [ "$(pixel_at "$1" "$2")" = "$3" ]; }
pixel_is_not() { [ "$(pixel_at "$1" "$2")" != "$3" ]; }

# The program's window alone, as docs/window.png shows it.
window_screenshot() {
  window_position
  python3 "$here/xwd_to_png.py" "$work/Xvfb_screen0" "$outdir/$1" "$X" "$Y" "$WIDTH" "$HEIGHT"
  echo "screenshot: $outdir/$1"
}

# --- a program's window ------------------------------------------------------------------

app_pid=
window=

# Starts a program (its output in $work/LOG.out and .err) and waits for its window.
launch_program() {
  local log=$1
  shift
  "$@" >"$work/$log.out" 2>"$work/$log.err" &
  app_pid=$!
  started+=("$app_pid")
  [[ " ${failure_logs[*]} " == *" $work/$log.err "* ]] || failure_logs+=("$work/$log.err")
  wait_for 30 xdotool search --onlyvisible --pid "$app_pid" ||
    fail "no window from $1: $(cat "$work/$log.err")"
  window=$(xdotool search --onlyvisible --pid "$app_pid" | head -n 1)
}

# Starts a program and gives its window the keys.
start_program() {
  launch_program "$@"
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"
}

# Sets X, Y (top-left on the screen) of the program's window.
window_position() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
}

# Moves the pointer to (dx, dy) in the window's client area. Leaves X, Y at the window's
# top-left.
point_at() {
  window_position
  move_pointer $((X + $1)) $((Y + $2))
}

click_at() {
  point_at "$1" "$2"
  xdotool click 1
}

program_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

program_state() {
  if program_ended; then echo "the program has ended"; else echo "the program is running"; fi
}

wait_for_end() {
  wait_for 30 program_ended || fail "$1 did not end"
  wait "$app_pid" || fail "$1 ended with an error: $(cat "$work/$1.err")"
}

# The pointer's position on the screen, as "x y".
pointer() {
  eval "$(xdotool getmouselocation --shell)"
  echo "$X $Y"
}

pointer_is() { [ "$(pointer)" = "$1 $2" ]; }

window_is_at() {
  window_position
  [ "$X" = "$1" ] && [ "$Y" = "$2" ]
}

# --- places in the window (client coordinates of the form) -------------------------------
source "$here/window_places.sh"

# --- the window on a fixture dictionary ---------------------------------------------------

# One step of a drag begun on the handle: 40 pixels to the right, after which the handle
# stands at LENGTH with the pointer back on it. A loaded machine answers late, so the wait
# is long; a step that does not come fails with what the window and the program were doing
# (no second move: it would hide a lost step).
drag_step_to() {
  local length=$1 start_x=$2 start_y=$3
  local handle_at_x=$(($2 + $(handle_x "$1"))) handle_at_y=$(($3 + handle_y))
  xdotool mousemove_relative --sync 40 0
  wait_for 30 pointer_is "$handle_at_x" "$handle_at_y" ||
    fail "the handle did not step to $length (pointer at $(pointer); $(program_state);" \
      "window $(window_geometry), at $start_x,$start_y when the drag began;" \
      "active window $(xdotool getactivewindow 2>&1), the program's $window)"
}

window_geometry() {
  window_position
  echo "$X,$Y ${WIDTH}x$HEIGHT"
}

check_word_finder() {
  start_program harness "$harness"
  window_position
  local start_x=$X start_y=$Y
  wait_for 5 pointer_is $((start_x + $(handle_x 8))) $((start_y + handle_y)) ||
    fail "the pointer is not on the handle at start (at $(pointer))"

  xdotool type --delay 40 holdstrangle

  # Drag the handle from 8 to 12 slots: each move takes one step, and each step puts the
  # pointer back on the handle, where the next move starts.
  point_at "$(handle_x 8)" "$handle_y"
  xdotool mousedown 1
  local length
  for length in 9 10 11 12; do
    drag_step_to "$length" "$start_x" "$start_y"
  done
  xdotool mouseup 1

  click_at "$find_button_x" "$find_button_y"
  sleep 0.5
  screenshot wordkite-e2e-found.png

  # With a result row focused, one Backspace takes one letter away and a letter comes back.
  click_at "$first_row_x" "$first_row_y"
  sleep 0.2
  xdotool key BackSpace
  xdotool type --delay 40 e

  # Scrolled to its end, the list still shows the next Find's rows from the first.
  point_at "$list_x" "$list_y"
  xdotool click --repeat 10 --delay 30 5
  sleep 0.3
  click_at "$find_button_x" "$find_button_y"
  sleep 0.5

  check_hover_frames_clear

  # Dict asks for a word in a dialog of its own.
  click_at "$dict_button_x" "$dict_button_y"
  answer_dict "  Apple "
  screenshot wordkite-e2e-dict.png

  # Move the window by its title, as a person drags it.
  # The window manager takes the move over from the press; moves made before it has
  # grabbed the pointer would be lost, so the drag starts after a moment.
  point_at "$title_x" "$title_y"
  local press_x=$((start_x + title_x)) press_y=$((start_y + title_y))
  xdotool mousedown 1
  sleep 0.5
  local step
  for step in 1 2 3 4; do
    xdotool mousemove $((press_x + 15 * step)) $((press_y + 10 * step))
    sleep 0.1
  done
  wait_for 10 window_is_at $((start_x + 60)) $((start_y + 40)) || true
  xdotool mouseup 1
  wait_for 10 window_is_at $((start_x + 60)) $((start_y + 40)) ||
    fail "the window did not follow its title (at $X, $Y; expected $((start_x + 60)), $((start_y + 40)))"
  screenshot wordkite-e2e-moved.png

  check_quick_taps

  click_at "$close_x" "$close_y"
  wait_for_end harness

  local expected="$work/expected"
  {
    found_rows
    found_rows
    echo dict
    echo "row 1|apple|a round fruit"
    echo "top 0"
    echo "length 12"
    echo "letters HOLDSTRANGLE"
  } >"$expected"
  diff -u "$expected" "$work/harness.out" || fail "the window showed other rows"
  echo "ok: letters typed, handle dragged to 12, Find and Dict listed the rows," \
    "window moved by its title"
}

# Each button's raised frame, shown while the pointer is over it, goes when the pointer
# jumps from it straight into the result list.
check_hover_frames_clear() {
  local button x y edge_x normal
  for button in clear find dict; do
    eval "x=\$${button}_button_x y=\$${button}_button_y"
    edge_x=$((x + button_edge_dx))
    normal=$(pixel_at "$edge_x" "$y")
    point_at "$x" "$y"
    xdotool mousemove_relative --sync 1 0 || xdotool mousemove_relative 1 0
    wait_for 5 pixel_is_not "$edge_x" "$y" "$normal" ||
      fail "the $button button shows no frame under the pointer"
    point_at "$list_x" "$list_y"
    wait_for 5 pixel_is "$edge_x" "$y" "$normal" || {
      screenshot wordkite-e2e-hover.png
      fail "the $button button kept its frame with the pointer in the list"
    }
  done
  echo "ok: the buttons' hover frames clear when the pointer jumps into the list"
}

# A tap (press and release with no time between, as a touchpad sends them) on the title or
# the background moves nothing: the pointer moving on afterwards leaves the window in place.
check_quick_taps() {
  local try x y
  for try in $(seq 1 20); do
    if [ $((try % 2)) -eq 0 ]; then
      x=$title_x y=$title_y
    else
      x=$background_x y=$background_y
    fi
    point_at "$x" "$y"
    local tap_x=$X tap_y=$Y
    xdotool mousedown 1 mouseup 1
    sleep 0.2
    xdotool mousemove --sync $((tap_x + x + 40)) $((tap_y + y + 30))
    sleep 0.2
    window_is_at "$tap_x" "$tap_y" ||
      fail "tap $try at ($x, $y) left the window following the pointer (at $X, $Y; was $tap_x, $tap_y)"
  done
  echo "ok: 20 quick taps on the title and the background moved nothing"
}

# --- the window without the mouse ---------------------------------------------------------

# Waits for the Dict dialog, types a word into it and confirms it with Return.
answer_dict() {
  wait_for 20 xdotool search --all --onlyvisible --pid "$app_pid" --name '^Dict' ||
    fail "Dict showed no dialog"
  local dialog
  dialog=$(xdotool search --all --onlyvisible --pid "$app_pid" --name '^Dict' | head -n 1)
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || xdotool windowfocus --sync "$dialog"
  [ -z "$1" ] || xdotool type --delay 40 "$1"
  xdotool key Return
  wait_for 20 sh -c "! xdotool search --all --onlyvisible --pid $app_pid --name '^Dict'" ||
    fail "the Dict dialog did not close"
  sleep 0.3
}

# Letters, length, Find, Dict and Clear from the keyboard; the pointer stays where it is.
check_keyboard() {
  start_program keys "$harness"
  point_at "$title_x" "$title_y"
  local pointer_x=$X pointer_y=$Y
  pointer_x=$((pointer_x + title_x)) pointer_y=$((pointer_y + title_y))

  xdotool type --delay 40 holdstrangle
  xdotool key --delay 60 Right Right plus KP_Add
  sleep 0.3
  pointer_is "$pointer_x" "$pointer_y" || fail "the length keys moved the pointer (to $(pointer))"
  xdotool key KP_Enter
  sleep 0.5
  screenshot wordkite-e2e-keys-found.png

  xdotool key ctrl+d
  answer_dict apple

  # In the result list the arrows move the selection and leave the length alone; Return
  # still finds.
  click_at "$first_row_x" "$first_row_y"
  sleep 0.2
  xdotool key --delay 60 Down Left Left Right Up
  xdotool key Return
  sleep 0.5
  xdotool key Delete

  # Back on the tiles, the arrows and the keypad shorten the answer again.
  click_at 60 190
  sleep 0.2
  xdotool key --delay 60 Left minus KP_Subtract
  sleep 0.3
  screenshot wordkite-e2e-keys-cleared.png

  click_at "$close_x" "$close_y"
  wait_for_end keys

  local expected="$work/expected-keys"
  {
    found_rows
    echo dict
    echo "row 1|apple|a round fruit"
    echo "top 0"
    found_rows
    echo "length 9"
    echo "letters "
  } >"$expected"
  diff -u "$expected" "$work/keys.out" || fail "the keys did other things than expected"
  echo "ok: keys typed the letters, set the length to 12 and 9, ran Find (keypad Enter and" \
    "Return), Dict and Clear," \
    "and the arrows stayed in the list while it had the focus"
}

# A screen reader (an AT-SPI client in a D-Bus session of its own, with the accessibility
# bus) finds the controls by name and works them.
check_screen_reader() {
  if ! command -v dbus-run-session >/dev/null || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "skip: the screen reader check needs dbus-run-session and python3-pyatspi" \
      "(scripts/setup.sh installs them)"
    return
  fi
  dbus-run-session -- /usr/bin/python3 "$here/screen_reader.py" "$harness" "$work/reader.out" \
    >"$work/reader.log" 2>&1 || fail "the screen reader could not work the window: $(cat "$work/reader.log")"
  grep -v '^dbus-daemon\|^SpiRegistry' "$work/reader.log" || true
  local expected="$work/expected-reader"
  {
    found_rows
    echo "length 12"
    echo "letters HOLDSTRANGLE"
  } >"$expected"
  diff -u "$expected" <(grep -v '^QStandardPaths' "$work/reader.out") ||
    fail "the screen reader's window showed other rows"
  echo "ok: an AT-SPI client found Find by name, set the length with the slider, pressed" \
    "Find and read the rows"
}

# A key held on a focused button repeats (X sends each repeat as a release and a press);
# the button is pressed once, when the key comes up.
check_held_key() {
  start_program held "$harness"
  xdotool type --delay 40 holdstrangle
  xdotool key --delay 60 Right Right plus KP_Add Tab Tab
  xdotool keydown space
  sleep 1.5
  xdotool keyup space
  sleep 0.5
  click_at "$close_x" "$close_y"
  wait_for_end held
  local finds
  finds=$(grep -c '^find$' "$work/held.out" || true)
  [ "$finds" = 1 ] || fail "Space held on Find for 1.5 s ran Find $finds times"
  echo "ok: Space held on Find ran Find once, when it came up"
}

# --- the result list: its columns, a row selected by keys --------------------------------

# The header's divider between Word and Meaning, in the form's client area: the list
# stands at (8, 267), No is 50 wide, Word 200 as designed; the header is about 22 high.
divider_y=$((267 + 10))

# Drags the divider from x_from to x_to (client coordinates of the form).
drag_divider() {
  point_at "$1" "$divider_y"
  xdotool mousedown 1
  local x
  for x in $(seq "$1" $((($2 - $1) / 10)) "$2"); do
    point_at "$x" "$divider_y"
  done
  point_at "$2" "$divider_y"
  xdotool mouseup 1
  sleep 0.3
}

# The last "columns No Word Meaning area WIDTH" line the harness has written, as
# "NO WORD MEANING AREA".
last_columns() {
  grep '^columns ' "$work/$1.err" | tail -n 1 | awk '{ print $2, $3, $4, $6 }'
}

# The program's windows other than its main window: the tip beside a row selected by keys.
row_tip_windows() {
  xdotool search --all --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$window"
}

# The tip's top on the screen, once one shows.
row_tip_top() {
  local tip
  tip=$(row_tip_windows | head -n 1)
  [ -n "$tip" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$tip")"
  echo "$Y"
}

row_tip_below() {
  local top
  top=$(row_tip_top) && [ "$top" -gt "$1" ]
}

# Word starts as wide as twelve of its font's widest letter (185 in Tahoma's stand-in),
# narrower than the 200 it once had; the divider sizes Word and Meaning takes the rest of
# the list, no less than its designed 200; a row selected by keys shows its whole meaning beside it until the selection moves;
# Dict opens with the selected row's word, selected, so Return looks it up and typing
# replaces it.
check_result_list() {
  WORDKITE_E2E_COLUMNS=1 start_program columns "$harness"
  xdotool type --delay 40 holdstrangle
  xdotool key --delay 60 Right Right Right Right
  click_at "$find_button_x" "$find_button_y"
  sleep 0.5
  local no word meaning area
  read -r no word meaning area <<<"$(last_columns columns)"
  [ "$word" -ge 150 ] && [ "$word" -lt 200 ] && [ "$((no + word + meaning))" -eq "$area" ] ||
    fail "Word is $word wide before any drag ($no $word $meaning of $area)"

  drag_divider $((8 + 50 + word)) $((8 + 50 + 100))
  click_at "$find_button_x" "$find_button_y"
  sleep 0.5
  screenshot wordkite-e2e-divider-left.png
  read -r no word meaning area <<<"$(last_columns columns)"
  [ "$((no + word + meaning))" -eq "$area" ] && [ "$word" -lt 120 ] ||
    fail "after a drag to the left the columns leave a strip ($no $word $meaning of $area)"

  drag_divider $((8 + 50 + word)) $((8 + 560))
  click_at "$find_button_x" "$find_button_y"
  sleep 0.5
  screenshot wordkite-e2e-divider-right.png
  read -r no word meaning area <<<"$(last_columns columns)"
  [ "$((no + word + meaning))" -eq "$area" ] && [ "$meaning" -eq 200 ] ||
    fail "after a drag to the right Meaning ran off the list ($no $word $meaning of $area)"

  # Down goes from the letters to the first row: its tip shows below it; the next Down
  # moves it to the second row.
  click_at 60 190
  sleep 0.2
  row_tip_windows >/dev/null && fail "a row tip shows before a row was selected by keys"
  xdotool key Down
  wait_for 5 row_tip_top || fail "no tip beside the row selected by Down"
  local first_top second_top
  first_top=$(row_tip_top)
  screenshot wordkite-e2e-row-tip.png
  xdotool key Down
  wait_for 5 row_tip_below "$first_top" ||
    fail "the tip did not follow the selection down (it stood at $first_top)"
  second_top=$(row_tip_top)
  screenshot wordkite-e2e-row-tip-second.png
  window_position
  [ "$first_top" -gt $((Y + 267)) ] && [ "$first_top" -lt $((Y + 400)) ] ||
    fail "the tip stands at $first_top, not beside a row of the list (window at $Y)"

  # Dict with the second row selected: Return looks its word up as it stands.
  xdotool key ctrl+d
  answer_dict ""
  # Typing replaces the selected word.
  xdotool key Down
  sleep 0.3
  xdotool key ctrl+d
  answer_dict apple
  click_at "$close_x" "$close_y"
  wait_for_end columns

  local expected="$work/expected-columns"
  {
    found_rows
    found_rows
    found_rows
    echo dict
    echo "row 1|stranglehold|a firm grip"
    echo "row 2|Stranglehold|the same, written with a capital"
    echo "top 0"
    echo dict
    echo "row 1|apple|a round fruit"
    echo "top 0"
    echo "length 12"
    echo "letters HOLDSTRANGLE"
  } >"$expected"
  diff -u "$expected" "$work/columns.out" || fail "Dict did not start from the selected row's word"
  echo "ok: the divider sized Word and Meaning took the rest, 200 at least; the tip followed" \
    "the row selected by Down ($first_top, then $second_top); Dict opened with its word"
}

# --- typing after Tab, the wheel, pasting, notes that go ---------------------------------

# The program's windows other than its main window (a tool tip, the row tip).
other_windows() {
  xdotool search --all --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$window"
}

# Puts a text on the X clipboard (xclip serves it until another program takes it over).
clipboard_holds() {
  printf '%s' "$1" | xclip -selection clipboard -i
}

# Return after typing runs Find even where Tab had reached the link; the wheel over the
# handle and over a slot steps the length, and the handle's tip says to drag it; Ctrl+V and
# Shift+Insert put the clipboard's letters in; an empty pinned result names the pins; the
# last letter removed takes the pins along; a note goes when the letters or the length change.
check_typing_wheel_and_notes() {
  if ! command -v xclip >/dev/null; then
    echo "skip: the paste check needs xclip (scripts/setup.sh installs it)"
    return
  fi
  local bin="$work/typing-bin" opened="$work/typing-opened"
  mkdir -p "$bin"
  printf '#!/bin/sh\nexit 0\n' >"$bin/xdg-mime"
  printf '#!/bin/sh\necho "$1" >>"%s"\nexit 0\n' "$opened" >"$bin/xdg-open"
  chmod +x "$bin/xdg-mime" "$bin/xdg-open"
  PATH="$bin:/usr/bin:/bin" BROWSER= WORDKITE_E2E_STATE=1 start_program typing "$harness"

  # From the letters Shift+Tab three times reaches the link; the letters typed there take
  # the focus back, so Return finds instead of opening the link.
  xdotool key --delay 60 shift+Tab shift+Tab shift+Tab
  sleep 0.3
  screenshot wordkite-e2e-tab-on-link.png
  xdotool type --delay 40 holdstrangle
  point_at "$(handle_x 8)" "$handle_y"
  xdotool click --repeat 4 --delay 150 4
  xdotool key Return
  sleep 0.5
  [ ! -s "$opened" ] || fail "Return after typing opened the link ($(cat "$opened"))"

  # The handle's tip; then the wheel toward the user over slot 3 shortens the answer.
  point_at "$(handle_x 12)" "$handle_y"
  wait_for 10 other_windows || fail "the handle showed no tip"
  screenshot wordkite-e2e-handle-tip.png
  point_at "$(slot_x 3)" "$slot_y"
  xdotool click --repeat 4 --delay 150 5
  sleep 0.3

  # Pasted letters, a pinned slot, an empty result that names the pin.
  xdotool key Delete
  clipboard_holds "Train-Spot XEL!"
  xdotool key ctrl+v
  xdotool key --delay 60 ctrl+1 z Return
  sleep 0.5
  screenshot wordkite-e2e-pinned-note.png
  # Every letter removed: the pin goes with them.
  xdotool key --delay 40 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace \
    BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
  clipboard_holds "tr"
  xdotool key shift+Insert
  xdotool type --delay 40 ain
  xdotool key Return
  sleep 0.5
  xdotool type --delay 40 spo
  xdotool key --delay 60 Right Delete
  sleep 0.3
  screenshot wordkite-e2e-note-gone.png
  click_at "$close_x" "$close_y"
  wait_for_end typing

  local expected="$work/expected-typing"
  {
    found_rows
    echo find
    echo "top -1"
    echo "note No 8-letter words with Z in slot 1 in these letters."
    echo find
    echo "top -1"
    echo "note 8-letter words need 8 letters; 5 typed."
    echo "length 9"
    echo "letters "
    echo "note at the end Type the game's letters, set the length and press Find (输入字母、设长度、按查找)"
    echo "pins ........."
  } >"$expected"
  diff -u "$expected" "$work/typing.out" || fail "typing, the wheel, pasting or the notes did other things"
  echo "ok: Return after typing on the link ran Find; the wheel stepped the length over the" \
    "handle and a slot; the handle showed its tip; Ctrl+V and Shift+Insert pasted letters; the" \
    "pinned note named the pin; emptied letters took the pin; the note went with new letters"
}

# A typo mended with the mouse: a click on its tile, then the right letter; a thirteenth
# letter flashes the tiles; a letter removed after Find leaves the rows dimmed under a note
# that they are the last Find's.
check_mending_and_stale_rows() {
  start_program mending "$harness"
  xdotool type --delay 40 holdstranglx
  xdotool key --delay 60 Right Right Right Right
  click_at $((tiles_x + 42 * 5)) $((tiles_y + 51))
  sleep 0.2
  xdotool type --delay 40 e
  xdotool type q
  # The tiles' letters flash yellow for a moment (400 ms).
  window_position
  sleep 0.15
  cp "$work/Xvfb_screen0" "$work/flash.xwd"
  python3 "$here/xwd_to_png.py" "$work/flash.xwd" "$outdir/wordkite-e2e-thirteenth-letter.png"
  python3 "$here/xwd_has_color.py" "$work/flash.xwd" $((X + 42)) $((Y + 167)) $((6 * 42)) 92 \
    FFFF00 || fail "a thirteenth letter did not flash the tiles"
  wait_for 3 sh -c "! python3 '$here/xwd_has_color.py' '$work/Xvfb_screen0' $((X + 42)) \
    $((Y + 167)) $((6 * 42)) 92 FFFF00" || fail "the tiles' flash did not end"
  xdotool key Return
  sleep 0.5
  xdotool key BackSpace
  sleep 0.3
  screenshot wordkite-e2e-stale-rows.png
  click_at "$close_x" "$close_y"
  wait_for_end mending
  {
    found_rows
    echo "length 12"
    echo "letters HOLDSTRANGL"
  } >"$work/expected-mending"
  diff -u "$work/expected-mending" "$work/mending.out" ||
    fail "the mended letter, the refused one or the rows did other things"
  echo "ok: a clicked tile took the typed letter in place of its own; a thirteenth was refused"
}

# --- the shipped program beside the real dictionary -------------------------------------

check_shipped_program() {
  [ -f "$(dirname "$program")/data.zvk" ] || fail "no data.zvk beside $program"
  # In English, as the README shows it.
  start_program program env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=en_US.UTF-8 "$program"
  local title
  title=$(xdotool getwindowname "$window")
  [ "$title" = "Wordkite Helper v1.0" ] || fail "the window is titled '$title'"
  sleep 1
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended by itself: $(cat "$work/program.err")"
  xdotool type --delay 40 trainspotxel
  click_at "$find_button_x" "$find_button_y"
  sleep 0.5
  screenshot wordkite-e2e-program.png
  window_screenshot wordkite-window.png
  click_at "$close_x" "$close_y"
  wait_for_end program
  echo "ok: the shipped program opened its window on the real dictionary and closed"
}

# --- letters pinned in the answer slots ----------------------------------------------------

# The command line's rows as the harness prints them, with the first row in sight.
cli_rows() {
  echo find
  "$(dirname "$program")/wordkite-dict" find "$@" |
    awk -F'\t' '{ print "row " $1 "|" $2 "|" $3 }'
  echo "top 0"
}

# On the shipped dictionary: slot 3 pinned to A by the mouse and by the keyboard lists
# exactly the command line's rows for ..A....., unpinned it lists every row again; nine
# letters find words of eight, seven say in the list how many they need.
check_pins() {
  local dictionary
  dictionary="$(dirname "$program")/data.zvk"
  start_program pins "$harness" --dict "$dictionary"
  xdotool type --delay 40 trainspotxel
  click_at "$(slot_x 3)" "$slot_y"
  sleep 0.2
  screenshot wordkite-e2e-slot-selected.png
  xdotool type --delay 40 a
  sleep 0.3
  screenshot wordkite-e2e-pinned.png
  click_at "$find_button_x" "$find_button_y"
  sleep 0.5
  screenshot wordkite-e2e-pinned-found.png
  click_at "$(slot_x 3)" "$slot_y"
  click_at "$find_button_x" "$find_button_y"
  sleep 0.5

  # The same from the keyboard: Ctrl+3 selects slot 3, a pins it, Ctrl+3 unpins it.
  xdotool key --delay 60 ctrl+3 a Return
  sleep 0.5
  xdotool key --delay 60 ctrl+3 Return
  sleep 0.5

  # Fewer letters: nine are enough for eight-letter words, seven are not.
  xdotool key Delete
  xdotool type --delay 40 trainspot
  xdotool key Return
  sleep 0.5
  xdotool key --delay 60 BackSpace BackSpace Return
  sleep 0.5
  screenshot wordkite-e2e-needs-letters.png

  click_at "$close_x" "$close_y"
  wait_for_end pins

  local expected="$work/expected-pins"
  {
    cli_rows TRAINSPOTXEL 8 --pattern ..A.....
    cli_rows TRAINSPOTXEL 8
    cli_rows TRAINSPOTXEL 8 --pattern ..A.....
    cli_rows TRAINSPOTXEL 8
    cli_rows TRAINSPOT 8
    echo find
    echo "top -1"
    echo "note 8-letter words need 8 letters; 7 typed."
    echo "length 8"
    echo "letters TRAINSP"
  } >"$expected"
  [ "$(grep -c '^row' "$expected")" -gt 20 ] || fail "the command line found too few rows"
  diff -u "$expected" "$work/pins.out" || fail "pinned Find listed other rows than the command line"
  echo "ok: slot 3 pinned to A by mouse and by keyboard listed the command line's rows for" \
    "..A.....; unpinned, every row; nine letters found words of eight, seven said what they need"
}

# A screen reader writes slot 3's letter and clears it again.
check_screen_reader_pins() {
  if ! command -v dbus-run-session >/dev/null || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "skip: the screen reader check needs dbus-run-session and python3-pyatspi"
    return
  fi
  dbus-run-session -- /usr/bin/python3 "$here/screen_reader.py" --pins "$harness" \
    "$work/reader-pins.out" "$(dirname "$program")/data.zvk" >"$work/reader-pins.log" 2>&1 ||
    fail "the screen reader could not pin a letter: $(cat "$work/reader-pins.log")"
  grep -v '^dbus-daemon\|^SpiRegistry' "$work/reader-pins.log" || true
  local expected="$work/expected-reader-pins"
  {
    cli_rows TRAINSPOTXEL 8 --pattern ..A.....
    cli_rows TRAINSPOTXEL 8
    echo "length 8"
    echo "letters TRAINSPOTXEL"
  } >"$expected"
  diff -u "$expected" <(grep -v '^QStandardPaths' "$work/reader-pins.out") ||
    fail "the screen reader's pinned Find listed other rows than the command line"
  echo "ok: an AT-SPI client wrote A into Slot 3, Find listed the command line's rows for" \
    "..A.....; it cleared the slot and Find listed every row"
}

# --- the program without its dictionary ---------------------------------------------------

# The box that says the dictionary is missing is titled with the program's name and shows
# its whole title, and closing it ends the program, with a failure status.
check_missing_dictionary() {
  local bare="$work/bare"
  mkdir -p "$bare"
  cp "$program" "$bare/"
  start_program missing "$bare/$(basename "$program")"
  local title
  title=$(xdotool getwindowname "$window")
  [ "$title" = "Wordkite Helper" ] || fail "the missing-dictionary box is titled '$title'"
  local info left top width
  info=$(xwininfo -id "$window")
  left=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  width=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  local extents frame_top
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS)
  frame_top=$(sed 's/.*= *//' <<<"$extents" | cut -d, -f3 | tr -d ' ')
  [ -n "$frame_top" ] && [ "$frame_top" -gt 0 ] || fail "the box has no title bar ($extents)"
  sleep 0.5
  screenshot wordkite-e2e-missing-dictionary.png
  # The title text lies between the title bar's icon on the left and its three buttons.
  local shown
  shown=$(python3 "$here/title_elided.py" "$work/Xvfb_screen0" $((left + 24)) \
    $((top - frame_top)) $((left + width - 60)) "$top")
  [ "$shown" = whole ] || fail "the box's title is cut short ($width pixels wide)"
  xdotool key Return
  wait_for_failed_end missing
  echo "ok: the missing-dictionary box shows its whole title; closing it ends the program"
}

source "$here/telling_checks.sh"

start_x_desktop
check_word_finder
check_keyboard
check_held_key
check_screen_reader
check_result_list
check_typing_wheel_and_notes
check_mending_and_stale_rows
check_shipped_program
check_pins
check_screen_reader_pins
check_missing_dictionary
check_damaged_dictionary
check_empty_results
check_no_browser
check_nothing_left_running
