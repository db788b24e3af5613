#!/usr/bin/env bash
# Runs the program's thread tests under ThreadSanitizer: builds the three test programs that
# hold them in build-tsan (with -fsanitize=thread) and runs only those tests, with the
# suppressions of tests/support/tsan-suppressions.txt (each entry says why). A report in our
# own code fails the run.
#   tsan.sh [extra cmake arguments]
# It is not a stage of test.sh: a build of its own made the whole run longer than it may be
# on a two-core machine (docs/testing.md). Exits non-zero when a test or the build fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$root/build-tsan
flags=-fsanitize=thread
BUILD_TARGETS="test_platform_controls test_platform_system test_app_window test_tools_tools" \
  bash "$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORDKITE_TESTS=ON \
  -DWORDKITE_BENCH=OFF -DCMAKE_C_FLAGS=$flags -DCMAKE_CXX_FLAGS=$flags \
  -DCMAKE_EXE_LINKER_FLAGS=$flags "$@"

export TSAN_OPTIONS="suppressions=$root/tests/support/tsan-suppressions.txt halt_on_error=1 exitcode=66"
export QT_QPA_PLATFORM=offscreen LC_ALL= LANG=C.UTF-8
status=0
run() {
  local program=$1 filter=$2
  echo "=== $program --gtest_filter=$filter ==="
  "$dir/tests/$program" --gtest_brief=1 "--gtest_filter=$filter" || status=1
}
# The work beside the window, posting from other threads into the real event loop, the
# program's own threads and the environment, the openers' exits collected without threads,
# the dictionary's keeper, and the window while its dictionary is read beside it.
run test_platform_controls 'WorkBeside.*:Table/ThrowingWork.*:ApplicationLoop.*'
run test_platform_system 'Environment.*:Spawn.*:ShellExecute.*'
run test_tools_tools 'ScrambleTest.*'
run test_app_window 'DictionaryKeeperTest.*:Table/UnusableFileTest.*:MainWindowTest.*Read*:Commands/EarlyCommandTest.*:Table/LinkOpenerTest.*:MainWindowTest.Link*'
exit "$status"
