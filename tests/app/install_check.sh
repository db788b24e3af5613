#!/usr/bin/env bash
# Installs the build into a temp prefix and checks what a desktop needs: the program
# beside its dictionary, reached from bin/, a menu entry and an icon.
#   install_check.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >/dev/null

program=$(readlink -f "$prefix/bin/wordkite") || fail "no bin/wordkite"
[ -x "$program" ] || fail "bin/wordkite does not lead to a program"
[ -f "$(dirname "$program")/data.zvk" ] || fail "no data.zvk beside $program"
cmp -s "$(dirname "$program")/data.zvk" "$build/bin/data.zvk" || fail "data.zvk is not the built one"

# The command line, installed the same way, finds the same dictionary beside itself.
dict=$(readlink -f "$prefix/bin/wordkite-dict") || fail "no bin/wordkite-dict"
[ -x "$dict" ] || fail "bin/wordkite-dict does not lead to a program"
[ "$(dirname "$dict")" = "$(dirname "$program")" ] || fail "wordkite-dict is not beside the program"
"$prefix/bin/wordkite-dict" lookup station | grep -q $'\tstation\t' ||
  fail "the installed wordkite-dict does not look a word up"

entry="$prefix/share/applications/wordkite.desktop"
[ -f "$entry" ] || fail "no desktop entry"
grep -qx 'Type=Application' "$entry" || fail "the entry is not an application"
grep -qx 'Exec=wordkite' "$entry" || fail "the entry does not start wordkite"
grep -qx 'Icon=wordkite' "$entry" || fail "the entry names another icon"
grep -q '^Categories=.*Game;' "$entry" || fail "the entry has no menu category"
for size in 48 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/wordkite.png"
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is no PNG"
done
echo "ok: installed program, command line, dictionary, desktop entry and icons"
