#!/usr/bin/env bash
# Sets up the machine, then runs the test stages in order and ends with a verdict: one line
# per stage saying what passed, then the tests of all stages added up.
#   test.sh [extra cmake arguments for both builds, e.g. -DWORDKITE_WERROR=ON]
#
# Stages: the normal build and its tests; the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer; a short run of every fuzz target, whose output goes to
# build-fuzz/fuzz-smoke.log. Every stage runs, also after one has failed, so the verdict
# is complete; the script exits 1 when any stage failed.
#
# Adding a stage: write a function that runs it, sets `detail` to what it did (a few words)
# and returns non-zero on failure; a stage that runs ctest sets `detail` with ctest_stage,
# which also counts its tests. Then name it in `stages` below, as "title:function".
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake_args=("$@")

stages=(
  "normal build:normal_build"
  "sanitizer build:sanitizer_build"
  "fuzz:fuzz_smoke"
)

passed_tests=0
failed_tests=0
detail=

# Runs ctest in a build folder with the given options and sets `detail` from its summary
# line ("100% tests passed, 0 tests failed out of 312").
ctest_stage() {
  local dir=$1
  shift
  local log status summary total failed
  log=$(mktemp)
  ctest --test-dir "$dir" --output-on-failure "$@" 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)
  rm -f "$log"
  if [ -z "$summary" ]; then
    detail="ctest ran no test (exit $status)"
    return 1
  fi
  total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
  failed=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$summary")
  passed_tests=$((passed_tests + total - failed))
  failed_tests=$((failed_tests + failed))
  detail="$((total - failed)) of $total tests passed"
  [ "$status" -eq 0 ] && [ "$failed" -eq 0 ]
}

normal_build() {
  if ! bash "$root/scripts/build.sh" "$root/build" -DWORDKITE_TESTS=ON -DWORDKITE_BENCH=ON \
    "${cmake_args[@]}"; then
    detail="the build failed"
    return 1
  fi
  ctest_stage "$root/build" --parallel "$(nproc)" --timeout 600
}

sanitizer_build() {
  if ! bash "$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug \
    -DWORDKITE_SANITIZE=ON -DWORDKITE_TESTS=ON -DWORDKITE_BENCH=OFF "${cmake_args[@]}"; then
    detail="the build failed"
    return 1
  fi
  ctest_stage "$root/build-asan" --parallel "$(nproc)" --timeout 900
}

# fuzz-smoke.sh prints one line per target; its last line says what passed.
fuzz_smoke() {
  local out status
  out=$(mktemp)
  FUZZ_SMOKE_LOG="$root/build-fuzz/fuzz-smoke.log" bash "$root/scripts/fuzz-smoke.sh" | tee "$out"
  status=${PIPESTATUS[0]}
  detail=$(tail -n 1 "$out")
  rm -f "$out"
  [ -n "$detail" ] || detail="fuzz-smoke.sh said nothing (exit $status)"
  return "$status"
}

if ! bash "$root/scripts/setup.sh"; then
  echo "test.sh: setting up the machine failed" >&2
  exit 1
fi

verdict=()
failed_stages=0
width=0
for stage in "${stages[@]}"; do
  title=${stage%%:*}
  [ "${#title}" -gt "$width" ] && width=${#title}
done
for stage in "${stages[@]}"; do
  title=${stage%%:*}
  echo "=== $title ==="
  detail=
  if "${stage#*:}"; then
    outcome=passed
  else
    outcome=FAILED
    failed_stages=$((failed_stages + 1))
  fi
  verdict+=("$(printf '%-*s %-6s  %s' "$((width + 1))" "$title:" "$outcome" "$detail")")
done

echo
echo "=== verdict ==="
printf '%s\n' "${verdict[@]}"
echo "tests: $passed_tests passed, $failed_tests failed"
[ "$failed_stages" -eq 0 ]
