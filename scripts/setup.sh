#!/usr/bin/env bash
# Installs the Debian packages the project needs. Safe to run again: it only calls apt-get
# when something is missing, and then says what it installs.
#   setup.sh run    what building and running the program needs (scripts/run.sh)
#   setup.sh        that and everything the tests, benchmarks, fuzzers and the package use
# Runs as root (a minimal machine has no sudo), or as a user with sudo.
set -euo pipefail

# Building the program, its command line and its dictionary, and running it.
run_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools   # lrelease: the English texts
  zlib1g-dev libjpeg62-turbo-dev libfontconfig-dev   # libfontconfig-dev: fonts set up at start
  wordnet-base wamerican scowl python3               # the dictionary's sources and its generator
  fonts-wqy-microhei fonts-dejavu-core fontconfig    # the window's fonts
  fonts-dejavu-extra                                 # the list's notes in DejaVu Sans Oblique
  xdg-utils                                          # the link opens the default browser
  qt6-wayland                                        # the window on a Wayland desktop
  qt6-translations-l10n                              # Qt's own dialog buttons in the user's language
)

# Everything else the tests, benchmarks, fuzzers and the package use.
test_packages=(
  git
  qt6-base-private-dev libxkbcommon-dev   # test hooks reach into Qt's platform integration
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xclip                                   # tests read the clipboard back
  xvfb xdotool openbox x11-utils          # real-window tests: a screen, a window manager, a hand
  dbus at-spi2-core python3-pyatspi       # the accessibility bus and an AT-SPI client
  orca speech-dispatcher    # the screen reader test: Orca speaking into a file
  dbus-x11                  # dbus-launch: the real-window test shows the program autolaunches no bus
  clang libclang-rt-dev     # the sanitizer and fuzzer runtimes of the default clang
  clang-format              # the layout check of our C++ files
  an libdeflate-dev time    # benchmarks: another anagram finder, another inflater, peak memory
  dpkg-dev lintian desktop-file-utils appstream   # the package and its checks
  weston                                         # the Wayland window test
  python3-numpy             # fitting the weights of the picture order (data/fit_picture_order.py)
)

case "${1:-all}" in
  run) packages=("${run_packages[@]}") ;;
  all | test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: setup.sh [run|all]" >&2
    exit 2
    ;;
esac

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
  if ! command -v sudo >/dev/null 2>&1; then
    echo "setup.sh: these packages are missing and installing them needs root:" >&2
    echo "  ${missing[*]}" >&2
    echo "Run the command again as root (sudo is not installed here)." >&2
    exit 1
  fi
  as_root=(sudo)
fi

echo "setup.sh: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
