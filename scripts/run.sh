#!/usr/bin/env bash
# Sets up the machine, builds the program and its dictionary, and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" "$root/build"
if [ -x "$root/build/bin/wordkite" ]; then
  exec "$root/build/bin/wordkite" "$@"
fi
# Until the window exists the command-line companion answers instead.
exec "$root/build/bin/wordkite-dict" find "${1:-TRAINSPOTXEL}" "${2:-8}"
