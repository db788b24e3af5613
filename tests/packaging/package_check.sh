#!/usr/bin/env bash
# Builds the Debian package from a built tree with scripts/package.sh and checks it as
# Debian would: lintian finds no error, the menu entry and the AppStream metadata
# validate, the manual pages, icons and dictionary are where a system looks for them, and
# the dependencies came from the binaries. As root (or with sudo) it then installs the
# package with apt, runs wordkite-dict from PATH in a folder of its own, and purges it,
# leaving nothing behind.
#   package_check.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$2
work=$(mktemp -d)
lintian_pid=
trap '[ -z "$lintian_pid" ] || kill "$lintian_pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

PACKAGE_SKIP_BUILD=1 bash "$source_dir/scripts/package.sh" "$build" >"$work/package.log" 2>&1 ||
  fail "package.sh failed: $(tail -n 20 "$work/package.log")"
deb=$(tail -n 1 "$work/package.log")
[ -f "$deb" ] || fail "package.sh's last line is no file: $deb"
case $deb in *.deb) ;; *) fail "package.sh's last line is no .deb: $deb" ;; esac
echo "package: $deb"

# lintian: errors fail; warnings are printed (docs/packaging.md says which are left, and why).
# It reads only the .deb and takes the longest of all checks: it runs beside the others,
# and lintian_verdict waits for it before the test ends either way.
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 &
lintian_pid=$!
lintian_verdict() {
  local status=0
  wait "$lintian_pid" || status=$?
  lintian_pid=
  if [ "$status" -ne 0 ]; then
    cat "$work/lintian.log" >&2
    fail "lintian found errors"
  fi
  grep -v 'running with root privileges' "$work/lintian.log" | sed 's/^/lintian: /' || true
  echo "ok: lintian has no error"
}

# Dependencies: computed by dpkg-shlibdeps, so they name the Qt and C++ libraries the
# binaries link, with versions.
depends=$(dpkg-deb -f "$deb" Depends)
depends_names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for library in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 zlib1g libjpeg62-turbo; do
  grep -qxF "$library" <<<"$depends_names" || fail "Depends does not name $library: $depends"
done

tree="$work/tree"
dpkg-deb -x "$deb" "$tree"
for program in wordkite wordkite-dict; do
  link="$tree/usr/bin/$program"
  [ -L "$link" ] || fail "no /usr/bin/$program link"
  [ "$(readlink "$link")" = "../lib/wordkite/$program" ] || fail "/usr/bin/$program leads elsewhere"
  [ -x "$tree/usr/lib/wordkite/$program" ] || fail "no /usr/lib/wordkite/$program"
  [ -s "$tree/usr/share/man/man1/$program.1.gz" ] || fail "no manual page for $program"
done
cmp -s "$tree/usr/lib/wordkite/data.zvk" "$build/bin/data.zvk" ||
  fail "the packaged data.zvk is not the built dictionary beside the programs"
desktop-file-validate "$tree/usr/share/applications/wordkite.desktop" ||
  fail "desktop-file-validate refused the menu entry"
# --no-net: the screenshot is an address on the home page, which the check does not fetch.
appstreamcli validate --no-net "$tree/usr/share/metainfo/org.example.wordkite.metainfo.xml" ||
  fail "appstreamcli refused the AppStream metadata"
for size in 48 128 256; do
  [ -s "$tree/usr/share/icons/hicolor/${size}x${size}/apps/wordkite.png" ] ||
    fail "no ${size}x${size} icon"
done
echo "ok: the entry and metadata validate, files are in place"

# --- installed on this machine ---------------------------------------------------------
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
  else
    echo "skip: installing the package needs root or sudo"
    lintian_verdict
    exit 0
  fi
fi
if dpkg-query -W -f='${Status}' wordkite 2>/dev/null | grep -q 'install ok installed'; then
  echo "skip: a wordkite package is installed already; it is left alone"
  lintian_verdict
  exit 0
fi

# Other builds' package tests may install and purge at the same time: one at a time.
exec 9>/tmp/wordkite-package-check.lock
flock 9
# apt's sandbox user must read the file.
cp "$deb" "$work/"
chmod 755 "$work"
local_deb="$work/$(basename "$deb")"
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
purge() { "${apt_get[@]}" purge -y wordkite >"$work/purge.log" 2>&1; }
"${apt_get[@]}" install -y --no-install-recommends "$local_deb" >"$work/install.log" 2>&1 || {
  purge || true
  fail "apt could not install the package: $(tail -n 20 "$work/install.log")"
}
installed_files=$(dpkg-query -L wordkite)

elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
found=$(cd "$elsewhere" && env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$elsewhere" \
  wordkite-dict find TRAINSPOTXEL 8 2>&1) || {
  purge || true
  fail "wordkite-dict from PATH failed: $found"
}
[ "$(command -v wordkite)" = /usr/bin/wordkite ] || { purge || true; fail "wordkite is not on PATH"; }
# The window program starts from PATH with the libraries the package depends on; without
# a graphical session it says so and ends.
said=$(cd "$elsewhere" && env -i PATH=/usr/local/bin:/usr/bin:/bin HOME="$elsewhere" wordkite 2>&1) && {
  purge || true
  fail "wordkite from PATH ran without a display"
}
[ "$said" = "no display: set DISPLAY or WAYLAND_DISPLAY" ] || { purge || true; fail "wordkite from PATH said: $said"; }
grep -q $'^1\t[a-z]\{8\}\t' <<<"$found" || { purge || true; fail "wordkite-dict listed no rows: $found"; }
echo "ok: installed with apt; wordkite-dict find TRAINSPOTXEL 8 from PATH lists $(wc -l <<<"$found") rows"

purge || fail "apt could not purge the package: $(tail -n 20 "$work/purge.log")"
status=$(dpkg-query -W -f='${Status}' wordkite 2>/dev/null || true)
case $status in
  '' | *not-installed) ;;
  *) fail "dpkg still lists the package after the purge: $status" ;;
esac
while read -r path; do
  case $path in /. | /usr | /usr/bin | /usr/lib | /usr/share | /usr/share/* ) [ -d "$path" ] && continue ;; esac
  [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path is left after the purge"
done <<<"$installed_files"
for path in /usr/lib/wordkite /usr/share/doc/wordkite /usr/bin/wordkite /usr/bin/wordkite-dict; do
  [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path is left after the purge"
done
echo "ok: purged; nothing of the package is left"
lintian_verdict
