# Checks of what the window tells its user, sourced by run_e2e.sh (which defines, with
# desktop.sh, the desktop, the helpers and the places in the window): errors that stay
# until they are answered, notes in the empty result list, a meaning column as wide as
# the list, a box when no browser starts, and nothing left running once the program has
# ended.

# A copy of the shipped program in a folder of its own, beside a data.zvk made by the
# given command from its standard output.
program_beside() {
  local name=$1
  shift
  local folder="$work/$name"
  mkdir -p "$folder"
  cp "$program" "$folder/"
  "$@" >"$folder/data.zvk"
  echo "$folder/$(basename "$program")"
}

# The program's own box: a second window of the program, titled with the program's name
# (whatever its executable is called; the main window's title has its version after it).
box_of_program() {
  xdotool search --all --onlyvisible --pid "$app_pid" --name "^Wordkite Helper\$"
}

# Waits for the program to end, which must be with a failure status.
wait_for_failed_end() {
  wait_for 30 program_ended || fail "$1 did not end"
  local status=0
  wait "$app_pid" || status=$?
  [ "$status" -ne 0 ] || fail "$1 ended as a success after a failed start"
}

# A dictionary that gives no words: the window shows, its error box stays open until it is
# answered, and then the program ends with a failure status.
check_unusable_dictionary() {
  local name=$1 label=$2
  shift 2
  local bare
  bare=$(program_beside "$name" "$@")
  # The box takes the keys: the window under it cannot have them.
  launch_program "$name" "$bare"
  wait_for 20 box_of_program "$bare" || fail "$label: no error box"
  # Long after the first paint, which used to end the program at once.
  sleep 3
  program_ended && fail "$label: the program ended before the box was answered"
  box_of_program "$bare" >/dev/null || fail "$label: the error box closed by itself"
  screenshot "wordkite-e2e-$name.png"
  local box
  box=$(box_of_program "$bare" | head -n 1)
  xdotool windowactivate --sync "$box" >/dev/null 2>&1 || xdotool windowfocus --sync "$box"
  xdotool key Return
  wait_for_failed_end "$name"
  echo "ok: $label: the error box stayed until answered, then the program ended with a failure"
}

check_damaged_dictionary() {
  check_unusable_dictionary damaged-dictionary "a damaged dictionary" head -c 2000 /dev/urandom
  check_unusable_dictionary empty-dictionary "an empty dictionary" true
}

# A search without rows says so in the list, the next search replaces the note, and the
# meaning column fills the list's width.
check_empty_results() {
  WORDKITE_E2E_COLUMNS=1 start_program notes "$harness"
  xdotool type --delay 40 zzzzzzzzzzzz
  click_at "$find_button_x" "$find_button_y"
  sleep 0.5
  screenshot wordkite-e2e-note-find.png
  click_at "$dict_button_x" "$dict_button_y"
  answer_dict blorptastic
  screenshot wordkite-e2e-note-dict.png
  click_at 60 190
  sleep 0.2
  xdotool key Delete
  xdotool type --delay 40 holdstrangle
  xdotool key --delay 60 Right Right Right Right
  click_at "$find_button_x" "$find_button_y"
  sleep 0.5
  screenshot wordkite-e2e-meanings.png
  click_at "$close_x" "$close_y"
  wait_for_end notes

  local expected="$work/expected-notes"
  {
    echo find
    echo "top -1"
    echo "note No 8-letter words in these letters."
    echo dict
    echo "top -1"
    echo "note “blorptastic” is not in the dictionary."
    found_rows
    echo "length 12"
    echo "letters HOLDSTRANGLE"
  } >"$expected"
  diff -u "$expected" "$work/notes.out" || fail "the empty list did not say what was found"
  # "columns No Word Meaning area WIDTH": the meaning takes what the others leave.
  local last
  last=$(grep '^columns ' "$work/notes.err" | tail -n 1)
  read -r _ no word meaning _ area <<<"$last"
  [ "$((no + word + meaning))" -eq "$area" ] && [ "$meaning" -gt 200 ] ||
    fail "the meaning column does not fill the list ($last)"
  echo "ok: empty Find and Dict said so in the list, the next Find replaced the note," \
    "and the meaning column is $meaning of $area pixels"
}

# A desktop without a browser: its opener (xdg-open) finds nothing and says so, and the
# program tells the user in a box. With a browser the link opens it and says nothing.
check_no_browser() {
  local bin="$work/no-browser-bin" opened="$work/opened"
  mkdir -p "$bin"
  printf '#!/bin/sh\nexit 0\n' >"$bin/xdg-mime"
  printf '#!/bin/sh\necho "xdg-open: no method available for opening '"'"'$1'"'"'" >&2\nexit 3\n' \
    >"$bin/xdg-open"
  chmod +x "$bin/xdg-mime" "$bin/xdg-open"
  PATH="$bin:/usr/bin:/bin" BROWSER= start_program no-browser "$harness"
  click_at 150 69
  wait_for 20 box_of_program "$harness" || fail "no box said that no browser could start"
  sleep 0.5
  screenshot wordkite-e2e-no-browser.png
  local box
  box=$(box_of_program "$harness" | head -n 1)
  xdotool windowactivate --sync "$box" >/dev/null 2>&1 || xdotool windowfocus --sync "$box"
  xdotool key Return
  wait_for 10 sh -c "! xdotool search --all --onlyvisible --pid $app_pid --name '^Wordkite Helper\$'" ||
    fail "the no-browser box did not close"
  program_ended && fail "the program ended after the no-browser box"
  click_at "$close_x" "$close_y"
  wait_for_end no-browser

  printf '#!/bin/sh\necho "$1" >"%s"\nexit 0\n' "$opened" >"$bin/xdg-open"
  PATH="$bin:/usr/bin:/bin" BROWSER= start_program browser "$harness"
  click_at 150 69
  wait_for 10 file_not_empty "$opened" || fail "the link started no opener"
  sleep 2
  box_of_program "$harness" >/dev/null && fail "a box showed although the opener started"
  [ "$(cat "$opened")" = "https://example.org/" ] || fail "the opener got '$(cat "$opened")'"
  click_at "$close_x" "$close_y"
  wait_for_end browser

  # An opener that takes its time before it finds nothing (it waits for a gate file, which
  # opens once keys have been typed): the window takes the keys meanwhile, and the failure
  # that follows still shows the box.
  local gate="$work/opener-gate"
  printf '#!/bin/sh\nwhile [ ! -e "%s" ]; do sleep 0.05; done\nexit 3\n' "$gate" >"$bin/xdg-open"
  PATH="$bin:/usr/bin:/bin" BROWSER= start_program slow-opener "$harness"
  click_at 150 69
  xdotool type --delay 40 ab
  box_of_program "$harness" >/dev/null && fail "a box showed before the opener had decided"
  touch "$gate"
  wait_for 20 box_of_program "$harness" || fail "the slow opener's failure showed no box"
  screenshot wordkite-e2e-slow-opener.png
  box=$(box_of_program "$harness" | head -n 1)
  xdotool windowactivate --sync "$box" >/dev/null 2>&1 || xdotool windowfocus --sync "$box"
  xdotool key Return
  wait_for 10 sh -c "! xdotool search --all --onlyvisible --pid $app_pid --name '^Wordkite Helper\$'" ||
    fail "the slow opener's box did not close"
  click_at "$close_x" "$close_y"
  wait_for_end slow-opener
  grep -qx "letters AB" "$work/slow-opener.out" || fail "the keys typed while the opener decided were lost"
  echo "ok: without a browser the link said so in a box, also when the opener took seconds to" \
    "decide (keys typed meanwhile were kept); with one it opened the home page quietly"
}

# The processes that carry `mark` in their environment, as "pid command".
processes_with_mark() {
  local dir
  for dir in /proc/[0-9]*; do
    # Processes that ended meanwhile or are not ours to read are skipped.
    if { tr '\0' '\n' <"$dir/environ"; } 2>/dev/null | grep -qx "WORDKITE_E2E_MARK=$1"; then
      echo "${dir#/proc/} $({ tr '\0' ' ' <"$dir/cmdline"; } 2>/dev/null)"
    fi
  done
}

# Started from a terminal without a session bus, the program leaves nothing running once it
# has ended: every program it starts, and every program those start, inherit a mark in
# their environment, and none may carry it afterwards. (The D-Bus library would otherwise
# autolaunch dbus-launch and a dbus-daemon for Qt's accessibility bridge.)
check_nothing_left_running() {
  local mark="$$-$RANDOM" runtime="$work/runtime"
  mkdir -p -m 700 "$runtime"
  command -v dbus-launch >/dev/null ||
    echo "note: without dbus-launch (dbus-x11) no bus could be autolaunched anyway"
  start_program nobus env -u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR="$runtime" \
    WORDKITE_E2E_MARK="$mark" "$program"
  sleep 2
  xdotool type --delay 40 trainspotxel
  click_at "$find_button_x" "$find_button_y"
  sleep 0.5
  click_at "$close_x" "$close_y"
  wait_for_end nobus
  sleep 1
  local left
  left=$(processes_with_mark "$mark")
  if [ -n "$left" ]; then
    local pid
    for pid in $(cut -d' ' -f1 <<<"$left"); do
      kill "$pid" 2>/dev/null || true
    done
    fail "still running after the program ended: $left"
  fi
  echo "ok: started without a session bus, the program left nothing running"
}
