#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs one of them for a given time:
#   scripts/fuzz.sh dictionary_file|reveal_text [SECONDS] [libFuzzer options...]
# The corpus grows in build-fuzz/corpus/<target> from run to run (FUZZ_CORPUS names another
# folder); seeds are written fresh by the program's own writer; a crashing input lands in
# build-fuzz/artifacts/<target>/ and the script exits non-zero.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -lt 1 ]; then
  echo "usage: $0 dictionary_file|reveal_text [SECONDS] [libFuzzer options...]" >&2
  exit 2
fi
target=fuzz_${1#fuzz_}
seconds=${2:-600}
shift $(( $# >= 2 ? 2 : 1 ))
case $target in
  fuzz_dictionary_file|fuzz_reveal_text) ;;
  *) echo "$0: unknown target '$1' (dictionary_file or reveal_text)" >&2; exit 2 ;;
esac

bash "$root/scripts/setup.sh"
build=${FUZZ_BUILD:-$root/build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=()
  if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
  cmake -S "$root/fuzz" -B "$build" "${generator[@]}" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
fi
nice cmake --build "$build" --parallel 2 --target "$target" make_fuzz_seeds

seeds="$build/seeds"
rm -rf "$seeds"
"$build/bin/make_fuzz_seeds" "$seeds"
corpus=${FUZZ_CORPUS:-$build/corpus/$target}
artifacts="$build/artifacts/$target"
mkdir -p "$corpus" "$artifacts"

# Dictionary inputs may reach 256 KiB, so large files and the inflater's growing output are
# fuzzed too; options given on the command line come later and win.
limits=()
if [ "$target" = fuzz_dictionary_file ]; then limits=(-max_len=262144); fi
nice -n 19 "$build/bin/$target" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "${limits[@]}" "$@" "$corpus" \
  "$seeds/$target"
