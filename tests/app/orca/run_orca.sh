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
# Without Orca there is no screen reader to test with: skipped (status 77), not failed.
# scripts/setup.sh installs both, so a machine set up for the project runs the test.
for tool in orca speech-dispatcher; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
    exit 77
  fi
done
source "$e2e/desktop.sh"
desktop_begin orca "$outdir"
require_tools orca speech-dispatcher dbus-run-session Xvfb openbox xdotool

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

start_x_desktop
export WORDKITE_SCREEN_DUMP=$work/Xvfb_screen0 WORDKITE_SCREENSHOT_TOOL=$e2e/xwd_to_png.py

# The session bus and the accessibility bus chatter on both outputs; only the test speaks.
dbus-run-session -- /usr/bin/python3 "$here/orca_user.py" "$harness" "$outdir" "$@" \
  > >(grep -v '^SpiRegistry') 2> >(grep -v '^dbus-daemon\|^SpiRegistry' >&2)
