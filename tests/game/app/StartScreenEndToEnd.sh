#!/usr/bin/env bash
# The real bolto under an X server (DISPLAY set, as under xvfb-run): LEAVE ends it; a
# typed name and a click on ENTER store the settings and bring up the full-screen
# window, and a SIGTERM ends the program from the menu. Every step waits for what it
# needs to see (a window, a file), never for a fixed time.
#   StartScreenEndToEnd.sh <build/bolto folder>
set -euo pipefail
source_folder=$1
source "$(dirname "$(readlink -f "$0")")/../../support/require_all.sh"
command -v xdotool >/dev/null || missing "xdotool is missing"
[ -n "${DISPLAY:-}" ] || missing "no DISPLAY"

source "$(dirname "$(readlink -f "$0")")/../../support/programs.sh"

program_work_folder
# A copy of the program folder: the game writes its settings beside itself.
cp -r "$source_folder" "$work/bolto"
rm -f "$work/bolto/Data/Setting.dat"

# Clicks at (x, y) of the window $1.
click_at() {
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}

# LEAVE: places in pixels of the 577 x 486 window (twips / 15).
program_start "$work/bolto/bolto"
start=$(program_window)
eval "$(xdotool getwindowgeometry --shell "$start")"
[ "$WIDTH" = 577 ] && [ "$HEIGHT" = 486 ] || { echo "start screen is ${WIDTH}x$HEIGHT"; exit 1; }
click_at "$start" 430 438
program_ended
[ "$program_status" = 0 ] || { echo "LEAVE: $program_status"; exit 1; }
[ ! -e "$work/bolto/Data/Setting.dat" ] || { echo "LEAVE wrote the settings"; exit 1; }

# A name, then ENTER.
program_start "$work/bolto/bolto"
start=$(program_window)
click_at "$start" 480 402
xdotool type --window "$start" "Tester"
click_at "$start" 160 438
full=$(program_window "$start")
for _ in $(seq 600); do
    grep -q '"Tester"' "$work/bolto/Data/Setting.dat" 2>/dev/null && break
    sleep 0.1
done
grep -q '"Tester"' "$work/bolto/Data/Setting.dat" || { echo "settings not written"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$full")"
echo "full-screen window ${WIDTH}x$HEIGHT"
kill -TERM "$program_pid"
program_ended
[ "$program_status" = 143 ] || { echo "SIGTERM in the menu: $program_status"; exit 1; }  # 128 + 15
echo "start screen end to end: ok"
