#!/usr/bin/env bash
# game.sh <game folder> <picture>: starts the game under the running X server, types a
# name, presses ENTER and "Start a new game", walks forward a little and saves the
# screen. Used by ./run screenshots inside xvfb-run.
set -euo pipefail
folder=$1
picture=$(readlink -f "$2")
source "$(dirname "$(readlink -f "$0")")/../../tests/support/programs.sh"
cd "$folder"
program_start ./bolto >/dev/null 2>&1
start=$(program_window)
sleep 1
xdotool type --delay 100 Tester
xdotool key --delay 300 Return          # the start screen's ENTER
program_window "$start" >/dev/null
sleep 2
xdotool keydown Return; sleep 0.3; xdotool keyup Return   # "Start a new game"
sleep 5
xdotool keydown Up; sleep 1.5; xdotool keyup Up
sleep 0.5
import -window root "$picture"
echo "wrote $picture"
