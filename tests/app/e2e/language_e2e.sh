#!/usr/bin/env bash
# The window in three locales, in a real X server (Xvfb) under a window manager (openbox):
# English (en_US.UTF-8), Chinese (zh_CN.UTF-8) and the C locale (C.UTF-8). Only the locale
# variables choose the texts, so the locales need not be installed.
#
#   language_e2e.sh HARNESS OUTDIR
#
# In each locale: the Dict dialog's title, Find and Dict from the keyboard, then the
# result row's word to the clipboard by Ctrl+C and by both entries of its right-click menu,
# each read back from the clipboard with xclip; the accessible names through AT-SPI
# (language_reader.py). Screenshots of the window, the Dict dialog and the row menu land
# in OUTDIR.
set -euo pipefail

harness=$1
outdir=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/desktop.sh"
desktop_begin language "$outdir"
require_tools Xvfb openbox xdotool xclip
start_x_desktop

app_pid=
window=

window_position() { eval "$(xdotool getwindowgeometry --shell "$window")"; }

# Clicks with `button` at (dx, dy) in the window's client area.
click_at() {
  window_position
  move_pointer $((X + $1)) $((Y + $2))
  xdotool click "$3"
}

clipboard_is() { [ "$(xclip -o -selection clipboard 2>/dev/null)" = "$1" ]; }

put_on_clipboard() {
  printf '%s' "$1" | xclip -i -selection clipboard
  wait_for 5 clipboard_is "$1" || fail "xclip could not set the clipboard"
}

dialog_named() {
  xdotool search --all --onlyvisible --pid "$app_pid" --name "$1" | head -n 1
}

dict_shown() { [ -n "$(dialog_named '^Dict')" ]; }

# The row menu is a window of the program's own beside the main window.
row_menu_shown() { [ "$(xdotool search --onlyvisible --pid "$app_pid" | wc -l)" -gt 1 ]; }

# The first result row, in the window's client area (the list starts at 8, 98 + 169).
row_x=150
row_y=300

# Opens the row menu with a right click on the first row and chooses its entry `nth`
# (1: Copy word, 2: Copy word and meaning) with the arrow keys.
choose_row_menu_entry() {
  local nth=$1 shot=${2:-}
  click_at "$row_x" "$row_y" 3
  # Keys sent before the menu is up would move through the list instead.
  wait_for 20 row_menu_shown || fail "a right click on the first row showed no menu"
  sleep 0.3
  [ -z "$shot" ] || screenshot "$shot"
  local i
  for i in $(seq 1 "$nth"); do
    xdotool key Down
  done
  xdotool key Return
}

check_locale() {
  local lang=$1 dict_title=$2 tag=$3
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$lang" "$harness" \
    >"$work/$tag.out" 2>"$work/$tag.err" &
  app_pid=$!
  started+=("$app_pid")
  wait_for 30 xdotool search --onlyvisible --pid "$app_pid" ||
    fail "$lang: no window: $(cat "$work/$tag.err")"
  window=$(xdotool search --onlyvisible --pid "$app_pid" | head -n 1)
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window"

  xdotool type --delay 40 holdstrangle
  xdotool key --delay 60 Right Right plus KP_Add Return
  sleep 0.5
  screenshot "wordkite-language-$tag.png"

  xdotool key ctrl+d
  wait_for 20 dict_shown || fail "$lang: Dict showed no dialog"
  local dialog title
  dialog=$(dialog_named '^Dict')
  title=$(xdotool getwindowname "$dialog")
  [ "$title" = "$dict_title" ] || fail "$lang: the Dict dialog is titled '$title', not '$dict_title'"
  sleep 0.3
  screenshot "wordkite-language-$tag-dict.png"
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || xdotool windowfocus --sync "$dialog"
  xdotool type --delay 40 apple
  xdotool key Return
  wait_for 20 eval '! dict_shown' ||
    fail "$lang: the Dict dialog did not close"
  sleep 0.3

  # Ctrl+C on the selected row.
  put_on_clipboard "nothing yet"
  click_at "$row_x" "$row_y" 1
  sleep 0.2
  xdotool key ctrl+c
  wait_for 5 clipboard_is "apple" ||
    fail "$lang: Ctrl+C put '$(xclip -o -selection clipboard)' on the clipboard"

  put_on_clipboard "nothing yet"
  choose_row_menu_entry 2 "wordkite-language-$tag-menu.png"
  wait_for 5 clipboard_is "$(printf 'apple\ta round fruit')" ||
    fail "$lang: Copy word and meaning put '$(xclip -o -selection clipboard)' on the clipboard"

  put_on_clipboard "nothing yet"
  choose_row_menu_entry 1
  wait_for 5 clipboard_is "apple" ||
    fail "$lang: Copy word put '$(xclip -o -selection clipboard)' on the clipboard"

  click_at 566 10 1
  wait_for 30 sh -c "! kill -0 $app_pid" || fail "$lang: the window did not close"
  wait "$app_pid" || fail "$lang: the program ended with an error: $(cat "$work/$tag.err")"
  echo "ok: $lang: the Dict dialog reads '$dict_title'; Ctrl+C, Copy word and Copy word and" \
    "meaning put the row's text on the clipboard"
}

check_accessible_names() {
  local lang=$1 tag=$2
  if ! command -v dbus-run-session >/dev/null || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "skip: the accessible names need dbus-run-session and python3-pyatspi"
    return
  fi
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$lang" \
    dbus-run-session -- /usr/bin/python3 "$here/language_reader.py" "$harness" "$lang" \
    "$work/$tag-reader.out" >"$work/$tag-reader.log" 2>&1 ||
    fail "$lang: the accessible names: $(cat "$work/$tag-reader.log")"
  grep -v '^dbus-daemon\|^SpiRegistry' "$work/$tag-reader.log" || true
}

check_locale en_US.UTF-8 "Dict" english
check_locale zh_CN.UTF-8 "Dict(查字典)   " chinese
check_locale C.UTF-8 "Dict(查字典)   " c
for lang in en_US.UTF-8 zh_CN.UTF-8 C.UTF-8; do
  check_accessible_names "$lang" "${lang%%.*}"
done
