#!/usr/bin/env bash
# Redraws the frame's built-in pictures (the default background JPEG and the logo)
# into this folder. Needs g++ and libjpeg (libjpeg62-turbo-dev, in scripts/setup.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$tmp/make_resources" "$here/make_resources.cpp" -ljpeg
"$tmp/make_resources" "$here"
ls -l "$here/VISTA_DEFAULTBACKGROUND.jpg" "$here/VISTA_SMALLLOGO.bmp" "$here/VISTA_SMALLLOGO2X.bmp"
