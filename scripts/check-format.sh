#!/usr/bin/env bash
# Fails when a C++ file of ours is not laid out as .clang-format says, and names the files.
# With file arguments it checks only those; with none, every tracked .h/.cpp.
# `scripts/check-format.sh --fix` formats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."

fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files '*.cpp' '*.h')
  else
    mapfile -t files < <(find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
  fi
fi
[ ${#files[@]} -gt 0 ] || exit 0

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (bash scripts/setup.sh installs it)" >&2
  exit 1
fi

if [ $fix -eq 1 ]; then
  clang-format -i "${files[@]}"
  exit 0
fi

for f in "${files[@]}"; do
  [ -f "$f" ] || { echo "check-format: no such file: $f" >&2; exit 1; }
done

# One clang-format for all files (a process per file took minutes on a loaded machine); it
# names each file it would change in its "code should be clang-formatted" reports.
report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1) && status=0 || status=$?
mapfile -t unformatted < <(sed -nE 's/^(.*):[0-9]+:[0-9]+: error: code should be clang-formatted.*/\1/p' \
  <<<"$report" | awk '!seen[$0]++')
if [ "$status" -ne 0 ] && [ ${#unformatted[@]} -eq 0 ]; then
  echo "check-format: clang-format failed (exit $status):" >&2
  echo "$report" >&2
  exit 1
fi

if [ ${#unformatted[@]} -gt 0 ]; then
  echo "check-format: not formatted as .clang-format says (bash scripts/check-format.sh --fix FILE):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
