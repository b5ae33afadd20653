#!/usr/bin/env bash
# Smoke run of the real program: the built tallymar and the development service
# double started as scripts/run starts them, in a fresh run home, on a virtual X
# display without a window manager, driven only by keys sent through the X
# server. It passes when the sign-in dialog appears after the agreement, the
# program is still running 10 s later, an id, a password and Enter open the
# signed-in workbook window, and the double's notice page shows in the program's
# browser window (the browser engine at work) and closes with Escape.
#
#   smoke-run.sh PROGRAM DOUBLE      (run under xvfb-run, or with DISPLAY set)
set -uo pipefail
program=$1
double=$2

home=$(mktemp -d "${TMPDIR:-/tmp}/tallymar-smoke-XXXXXX")
mkdir -p "$home/xdg/data" "$home/xdg/config" "$home/xdg/cache"
# The runtime folder (the program's lock and socket) is short whatever TMPDIR
# is: a local socket's path holds at most 107 bytes.
runtime=$(mktemp -d /tmp/tmr-XXXXXX)
# The run home is the program's home too: the browser engine's certificate
# store and the desktop's settings go there, not into the real home.
export HOME=$home TALLYMAR_HOME=$home XDG_DATA_HOME=$home/xdg/data XDG_CONFIG_HOME=$home/xdg/config
export XDG_CACHE_HOME=$home/xdg/cache XDG_RUNTIME_DIR=$runtime
unset DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM
# The sanitizers' leak report at exit says nothing here: the program is ended by a signal.
# The browser engine's own library frees some of its objects with a size other than
# the one it allocated them with (a closed page window shows it); the sanitizer's
# check of that is meant for the program's code, which the unit tests keep it on for.
export ASAN_OPTIONS="detect_leaks=0:new_delete_type_mismatch=0:${ASAN_OPTIONS:-}"

double_pid=""
program_pid=""
finish() {
  [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
  [ -n "$double_pid" ] && kill "$double_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$home" "$runtime"
}
trap finish EXIT
fail() {
  echo "SMOKE RUN FAILED: $*"
  echo "--- windows:"; xdotool search --name . getwindowname %@ 2>/dev/null | sort -u
  echo "--- program output:"; tail -40 "$home/program.log" 2>/dev/null
  echo "--- service double output:"; tail -20 "$home/double.log" 2>/dev/null
  exit 1
}
# The first visible window whose title matches, within the seconds given.
window() {
  local pattern=$1 seconds=$2 id
  for _ in $(seq $((seconds * 5))); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$program_pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
keys() { xdotool key --delay 100 "$@"; sleep 0.3; }

"$double" >"$home/double.log" 2>&1 &
double_pid=$!
for _ in $(seq 100); do [ -f "$home/ServiceDouble/address" ] && break; sleep 0.1; done
[ -f "$home/ServiceDouble/address" ] || fail "the service double did not start"

"$program" >"$home/program.log" 2>&1 &
program_pid=$!

# The agreement: its text has the focus; the accept choice lies above the
# chosen "do not accept", OK after the choices.
eula=$(window "End User License Agreement" 60) || fail "no agreement window"
xdotool windowfocus --sync "$eula"
keys Tab Up space Tab space

# An administrator is told once that the file type gets registered; a new
# user is asked for personal information in Options, which Escape leaves.
signin=""
for _ in $(seq 60); do
  signin=$(window "^Sign In" 1) && break
  kill -0 "$program_pid" 2>/dev/null || fail "the program ended after the agreement"
  if info=$(xdotool search --onlyvisible --name "^Information" 2>/dev/null | head -1) && [ -n "$info" ]; then
    xdotool windowfocus --sync "$info"
    keys Tab space
  fi
  if options=$(xdotool search --onlyvisible --name "^Options" 2>/dev/null | head -1) && [ -n "$options" ]; then
    xdotool windowfocus --sync "$options"
    keys Escape
  fi
done
[ -n "$signin" ] || fail "no sign-in dialog"

sleep 10
kill -0 "$program_pid" 2>/dev/null || fail "the program ended while the sign-in dialog was up"

xdotool windowfocus --sync "$signin"
xdotool type --delay 50 "hana@charterer.example"
keys Tab
xdotool type --delay 50 "Passage-2026"
keys Return
window "Signed In" 60 >/dev/null || fail "no signed-in workbook window after signing in"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after signing in"
# The double's notice in the program's browser window: its title arrives only
# when the engine loaded the page over https from the double.
notice=$(window "^News from Mavrel" 90) || fail "no notice page after signing in"
xdotool windowfocus --sync "$notice"
keys Escape
for _ in $(seq 50); do
  [ -z "$(xdotool search --onlyvisible --name '^News from Mavrel' 2>/dev/null)" ] && break
  sleep 0.2
done
[ -z "$(xdotool search --onlyvisible --name '^News from Mavrel' 2>/dev/null)" ] || fail "Escape left the notice open"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended after the notice"
echo "Smoke run passed: agreement, sign-in dialog, still running after 10 s, signed-in workbook window, notice page."
