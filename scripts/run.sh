#!/usr/bin/env bash
# Sets up the machine, builds the program, its command line and its dictionary (the tests,
# benchmarks and demos are left to scripts/test.sh), and starts the program. It needs a
# graphical session.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh" run
# Configured without the tests and benchmarks, so that their dependencies are not needed;
# scripts/test.sh turns them on again in the same folder.
BUILD_TARGETS="wordkite wordkite-dict wordkite-data" bash "$root/scripts/build.sh" "$root/build" \
  -DWORDKITE_TESTS=OFF -DWORDKITE_BENCH=OFF
exec "$root/build/bin/wordkite"
