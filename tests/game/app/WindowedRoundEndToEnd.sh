#!/usr/bin/env bash
# The real bolto in a window: the start screen's "Window" box is ticked and kept in
# Data/Options.ini, ENTER opens a window of the chosen 800 x 600, a tap of Return starts
# a round, W walks forward (the picture of the field changes far more than while
# standing), a tap of Escape ends the round and a second one leaves the highscore.
# The round's picture goes to <screenshot folder>/windowed_round.png.
#   WindowedRoundEndToEnd.sh <build/bolto folder> <screenshot folder>
set -euo pipefail
source_folder=$1
shots=$2
source "$(dirname "$(readlink -f "$0")")/../../support/require_all.sh"
command -v xdotool >/dev/null || missing "xdotool is missing"
[ -n "${DISPLAY:-}" ] || missing "no DISPLAY"
convert=/usr/bin/convert
compare=/usr/bin/compare
[ -x "$convert" ] && [ -x "$compare" ] || missing "ImageMagick is missing"

source "$(dirname "$(readlink -f "$0")")/../../support/programs.sh"

work=$(mktemp -d)
cleanup() {
    xdotool keyup w 2>/dev/null || true
    program_cleanup
    rm -rf "$work"
}
trap cleanup EXIT
cp -r "$source_folder" "$work/bolto"
rm -f "$work/bolto/Data/Options.ini" "$work/bolto/Data/Highscore.dat"
printf '1\r\n"Tester"\r\n' >"$work/bolto/Data/Setting.dat"  # 800 x 600

click_at() {
    local X Y WIDTH HEIGHT WINDOW SCREEN
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}
# shot NAME: the game window's picture in $work/NAME.png.
shot() {
    import -window "$full" "$work/$1.png"
}
# changed A B: pixels that differ clearly between the lower halves of two pictures
# (the field; the time and score lines are at the top).
changed() {
    "$convert" "$work/$1.png" -gravity south -crop 100%x50%+0+0 +repage "$work/$1.low.png"
    "$convert" "$work/$2.png" -gravity south -crop 100%x50%+0+0 +repage "$work/$2.low.png"
    "$compare" -metric AE -fuzz 10% "$work/$1.low.png" "$work/$2.low.png" null: 2>&1 || true
}

program_start "$work/bolto/bolto"
start=$(program_window)
click_at "$start" 418 350  # the Window box
click_at "$start" 160 438  # ENTER
full=$(program_window "$start")
eval "$(xdotool getwindowgeometry --shell "$full")"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || { echo "the window is ${WIDTH}x$HEIGHT"; exit 1; }
grep -q '^window = 1' "$work/bolto/Data/Options.ini" || { echo "Options.ini: no window line"; exit 1; }

xdotool key Return  # a tap: "Start a new game"
sleep 3             # loading and the first frames
shot standing1
sleep 1.5
shot standing2
xdotool keydown w
sleep 1.5
xdotool keyup w
shot walked
mkdir -p "$shots"
cp "$work/walked.png" "$shots/windowed_round.png"
standing=$(changed standing1 standing2)
walking=$(changed standing2 walked)
echo "changed pixels of the field: standing $standing, walking $walking"
[ "$walking" -gt 20000 ] && [ "$walking" -gt $((4 * standing)) ] ||
    { echo "W did not walk"; exit 1; }

xdotool key Escape  # a tap ends the round
sleep 1
kill -0 "$program_pid" || { echo "the game ended with the round"; exit 1; }
xdotool key Escape  # the highscore
sleep 0.5
kill -TERM "$program_pid"
program_ended
[ "$program_status" = 143 ] || { echo "SIGTERM: $program_status"; exit 1; }  # 128 + 15
echo "windowed round end to end: ok"
