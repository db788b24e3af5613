#!/usr/bin/env bash
# The window with a real screen reader: Orca (Debian's package) on a private X display
# (Xvfb, with openbox) and a private D-Bus session with the accessibility bus; its speech
# goes through speech-dispatcher into a file instead of a sound device. orca_user.py then
# works the window by keys as a blind user does and checks what was spoken at each step.
#
#   run_orca.sh HARNESS OUTDIR [--record]
#
# HARNESS is the program on a small fixture dictionary (the end-to-end harness). OUTDIR
# receives the speech log, Orca's debug log and a screenshot when a step fails. --record
# runs the same steps and prints what was spoken at each, without checking anything.
set -euo pipefail

harness=$1
outdir=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
e2e=$(cd "$here/../e2e" && pwd)
mkdir -p "$outdir"

for tool in orca speech-dispatcher dbus-run-session Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || {
    echo "FAIL: $tool is missing; scripts/setup.sh installs it" >&2
    exit 1
  }
done

work=$(mktemp -d)
started=()

cleanup() {
  local pid
  for pid in "${started[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${started[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

wait_for() {
  local tries=$(($1 * 10))
  shift
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

file_not_empty() { [ -s "$1" ]; }

# A home of its own: Orca's settings, speech-dispatcher's socket and configuration, and the
# desktop's settings never touch the user's.
home=$work/home
mkdir -p "$home/.config" "$home/.local/share" "$work/run"
chmod 700 "$work/run"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export XDG_RUNTIME_DIR=$work/run XDG_CACHE_HOME=$home/.cache
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=0
unset WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb QT_ACCESSIBILITY=1

# speech-dispatcher with one output module: a generic module whose "synthesiser" appends
# each utterance to the speech log. Sound goes to ALSA's null device, so nothing waits for
# a sound card and speech-dispatcher answers within Orca's start-up timeout.
speech_config=$work/speech-dispatcher
mkdir -p "$speech_config/modules"
export WORDKITE_SPEECH_LOG=$outdir/orca-speech.log
: >"$WORDKITE_SPEECH_LOG"
cat >"$speech_config/speechd.conf" <<CONF
LogLevel 3
LogDir "$work/speech-dispatcher-log"
Timeout 0
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "log" "sd_generic" "log.conf"
DefaultModule log
LanguageDefaultModule "en" "log"
CONF
# The module quotes the text for the shell (it escapes single quotes inside it).
cat >"$speech_config/modules/log.conf" <<'CONF'
GenericExecuteSynth "printf '%s\\n' \'$DATA\' >>\"$WORDKITE_SPEECH_LOG\""
GenericMaxChunkLength 10000
GenericDelimiters ""
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "log"
DefaultVoice "log"
CONF
export WORDKITE_SPEECH_CONFIG=$speech_config

# Orca's settings: keys are not echoed, so every letter heard comes from the window's own
# text changes, not from Orca repeating the key; a typed character is echoed from the text.
orca_prefs=$work/orca
mkdir -p "$orca_prefs"
cat >"$orca_prefs/user-settings.conf" <<'CONF'
{
    "general": {
        "enableKeyEcho": false,
        "enableEchoByCharacter": true,
        "enableEchoByWord": false,
        "enableSound": false,
        "enableBraille": false,
        "enableBrailleMonitor": false,
        "firstStart": false
    },
    "profiles": {"default": {"profile": ["Default", "default"]}},
    "pronunciations": {},
    "keybindings": {}
}
CONF
export WORDKITE_ORCA_PREFS=$orca_prefs

Xvfb -displayfd 3 -screen 0 1024x768x24 -fbdir "$work" -nolisten tcp \
  3>"$work/display" 2>"$work/xvfb.log" &
started+=($!)
wait_for 20 file_not_empty "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
export WORDKITE_SCREEN_DUMP=$work/Xvfb_screen0 WORDKITE_SCREENSHOT_TOOL=$e2e/xwd_to_png.py

openbox --sm-disable >"$work/openbox.log" 2>&1 &
started+=($!)
wait_for 90 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
  fail "openbox did not take the screen: $(cat "$work/openbox.log")"

# The session bus and the accessibility bus chatter on both outputs; only the test speaks.
dbus-run-session -- /usr/bin/python3 "$here/orca_user.py" "$harness" "$outdir" "$@" \
  > >(grep -v '^SpiRegistry') 2> >(grep -v '^dbus-daemon\|^SpiRegistry' >&2)
