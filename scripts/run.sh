#!/usr/bin/env bash
# Sets up the machine, builds the program, its command line and its dictionary (the tests,
# benchmarks and demos are left to scripts/test.sh), and starts the program. It needs a
# graphical session.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
BUILD_TARGETS="wordkite wordkite-dict wordkite-data" bash "$root/scripts/build.sh" "$root/build"
exec "$root/build/bin/wordkite"
