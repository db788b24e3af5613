#!/usr/bin/env bash
# Started outside a graphical session, the program says so in one line and ends with an
# error, instead of aborting inside the window system's plugins.
#   no_display_check.sh PROGRAM
set -uo pipefail
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT

env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>"$err" >/dev/null
code=$?
expected="no display: set DISPLAY or WAYLAND_DISPLAY"
if [ "$code" -eq 0 ] || [ "$code" -ge 128 ]; then
  echo "FAIL: ended with $code" >&2
  cat "$err" >&2
  exit 1
fi
if [ "$(cat "$err")" != "$expected" ] || [ "$(wc -l <"$err")" -ne 1 ]; then
  echo "FAIL: said something else:" >&2
  cat "$err" >&2
  exit 1
fi
echo "ok: $expected (exit $code)"
