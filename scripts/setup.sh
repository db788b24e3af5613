#!/usr/bin/env bash
# Installs every Debian package the project needs. Safe to run again:
# it only calls apt-get when something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools   # lrelease: the English texts
  xclip                                             # tests read the clipboard back
  zlib1g-dev libjpeg62-turbo-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  wordnet-base wamerican scowl
  python3
  fonts-wqy-microhei fonts-dejavu-core fontconfig
  xvfb xdotool openbox x11-utils
  dbus at-spi2-core python3-pyatspi
  orca speech-dispatcher    # the screen reader test: Orca speaking into a file
  dbus-x11                 # dbus-launch: the real-window test shows the program autolaunches no bus
  clang libclang-rt-dev    # the sanitizer and fuzzer runtimes of the default clang
  clang-format             # the layout check of our C++ files
  xdg-utils
  an libdeflate-dev time
  dpkg-dev lintian desktop-file-utils appstream   # the package and its checks
  weston qt6-wayland                             # the Wayland window test
)

# One question to dpkg for all of them (one per package took seconds on a loaded machine,
# and every test run and package build starts here).
declare -A installed=()
while read -r name status; do
  [ "$status" = "install ok installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
