#!/usr/bin/env bash
# game.sh <game folder> <picture>: starts the game under the running X server, types a
# name, presses ENTER and "Start a new game", walks forward a little and saves the
# screen. Used by ./run screenshots inside xvfb-run.
set -euo pipefail
folder=$1
picture=$(readlink -f "$2")
cd "$folder"
./bolto >/dev/null 2>&1 &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT
sleep 3
xdotool type --delay 100 Tester
xdotool key --delay 300 Return          # the start screen's ENTER
sleep 3
xdotool keydown Return; sleep 0.3; xdotool keyup Return   # "Start a new game"
sleep 5
xdotool keydown Up; sleep 1.5; xdotool keyup Up
sleep 0.5
import -window root "$picture"
echo "wrote $picture"
