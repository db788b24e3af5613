#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test: a normal build, then the
# same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
#   test.sh [extra cmake arguments for both builds, e.g. -DWORDKITE_WERROR=ON]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

bash "$root/scripts/build.sh" "$root/build" "$@"
ctest --test-dir "$root/build" --output-on-failure --parallel "$(nproc)" --timeout 600

bash "$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug \
  -DWORDKITE_SANITIZE=ON -DWORDKITE_BENCH=OFF "$@"
ctest --test-dir "$root/build-asan" --output-on-failure --parallel "$(nproc)" --timeout 900

# A short run of every fuzz target (clang, libFuzzer, ASan, UBSan).
bash "$root/scripts/fuzz-smoke.sh"
