#!/usr/bin/env bash
# Builds the Debian package of the program with CPack from a build folder and prints the
# path of the .deb as its last line:
#   package.sh [BUILD_DIR]        (build/ by default)
# It installs what it needs, builds the program, wordkite-dict, the dictionary and the
# manual pages in BUILD_DIR (cheap when they are built already), and packages what
# `cmake --install` installs, under /usr. PACKAGE_SKIP_BUILD=1 packages the folder as it
# stands (the package test, which runs beside other tests of the same build).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
bash "$root/scripts/setup.sh"
if [ "${PACKAGE_SKIP_BUILD:-0}" != 1 ]; then
  BUILD_TARGETS="wordkite wordkite-dict wordkite-data wordkite-docs" \
    bash "$root/scripts/build.sh" "$build" >&2
fi
out="$build/package"
rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out" >&2
deb=$(find "$out" -maxdepth 1 -name 'wordkite_*.deb' -print -quit)
[ -n "$deb" ] || { echo "$0: cpack made no .deb in $out" >&2; exit 1; }
echo "$deb"
