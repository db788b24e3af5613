#!/usr/bin/env bash
# Runs every fuzz target briefly from its seeds (FUZZ_SMOKE_SECONDS each, 30 by default);
# fails when any of them finds a crash, a leak, a sanitizer report or a broken check.
# The fuzzers' own output (build and statistics) goes to FUZZ_SMOKE_LOG
# (build-fuzz/fuzz-smoke.log by default); the script prints one line per target and ends
# with one line that says what passed. A failing target's last lines are shown as well.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SMOKE_SECONDS:-30}
log=${FUZZ_SMOKE_LOG:-$root/build-fuzz/fuzz-smoke.log}
targets=(dictionary_file reveal_text)
mkdir -p "$(dirname "$log")"
: >"$log"
log_shown=${log#"$root"/}

failed=()
for target in "${targets[@]}"; do
  corpus=$(mktemp -d)
  start=$(wc -l <"$log")
  echo "=== fuzz $target, $seconds s ===" >>"$log"
  FUZZ_CORPUS="$corpus" bash "$root/scripts/fuzz.sh" "$target" "$seconds" >>"$log" 2>&1
  status=$?
  rm -rf "$corpus"
  # libFuzzer's closing line: "Done 123456 runs in 31 second(s)".
  runs=$(tail -n +"$((start + 1))" "$log" | grep -Eo '^Done [0-9]+ runs' | tail -n 1 | cut -d' ' -f2)
  if [ "$status" -eq 0 ]; then
    echo "fuzz $target: passed, ${runs:-?} inputs in $seconds s, nothing found"
  else
    failed+=("$target")
    echo "fuzz $target: FAILED (exit $status); its last lines:" >&2
    tail -n +"$((start + 1))" "$log" | tail -n 40 >&2
    echo "fuzz $target: FAILED (exit $status), see $log_shown"
  fi
done

if [ "${#failed[@]}" -eq 0 ]; then
  echo "${#targets[@]} of ${#targets[@]} targets passed, $seconds s each, nothing found (log: $log_shown)"
else
  echo "$((${#targets[@]} - ${#failed[@]})) of ${#targets[@]} targets passed; ${failed[*]} failed (log: $log_shown)"
  exit 1
fi
