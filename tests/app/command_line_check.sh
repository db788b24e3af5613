#!/usr/bin/env bash
# wordkite --help and --version print and end without opening a window: outside a
# graphical session, and with a display named that does not exist (a window would fail to
# open there). Other arguments are refused with a hint.
#   command_line_check.sh PROGRAM
set -uo pipefail
program=$1
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  echo "--- standard output:" >&2
  cat "$out" >&2
  echo "--- standard error:" >&2
  cat "$err" >&2
  failures=$((failures + 1))
}

# run NAME EXPECTED_STATUS DISPLAY ARGS...: runs the program with only that display.
run() {
  local name=$1 expected=$2 display=$3
  shift 3
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" timeout 20 "$program" "$@" \
    >"$out" 2>"$err"
  local code=$?
  [ "$code" -eq "$expected" ] || { fail "$name: ended with $code, not $expected"; return 1; }
}

for display in "" ":4093"; do
  where=${display:-no display}
  if run "--help on $where" 0 "$display" --help; then
    grep -q '^Usage: wordkite \[--help | --version\]$' "$out" || fail "--help on $where: no usage line"
    grep -q 'wordkite(1)' "$out" || fail "--help on $where: no pointer to the manual page"
    [ ! -s "$err" ] || fail "--help on $where: wrote to standard error"
  fi
  if run "--version on $where" 0 "$display" --version; then
    [ "$(cat "$out")" = "wordkite 1.0" ] || fail "--version on $where printed something else"
  fi
  if run "an unknown option on $where" 2 "$display" --fast; then
    [ ! -s "$out" ] || fail "an unknown option on $where: wrote to standard output"
    [ "$(head -n 1 "$err")" = "wordkite: unknown argument '--fast'" ] &&
      grep -q "Try 'wordkite --help'." "$err" || fail "an unknown option on $where: no clear message"
  fi
  if run "--help with more on $where" 2 "$display" --help extra; then
    [ "$(head -n 1 "$err")" = "wordkite: unknown argument 'extra'" ] ||
      fail "--help with more on $where: named another argument"
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "ok: --help and --version answered without a window; other arguments were refused"
