#!/usr/bin/env bash
# Runs every fuzz target briefly from its seeds (FUZZ_SMOKE_SECONDS each, 30 by default);
# fails when any of them finds a crash, a leak, a sanitizer report or a broken check.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SMOKE_SECONDS:-30}
for target in dictionary_file reveal_text; do
  corpus=$(mktemp -d)
  status=0
  FUZZ_CORPUS="$corpus" bash "$root/scripts/fuzz.sh" "$target" "$seconds" || status=$?
  rm -rf "$corpus"
  if [ "$status" -ne 0 ]; then
    echo "fuzz smoke: $target failed (exit $status)" >&2
    exit "$status"
  fi
done
