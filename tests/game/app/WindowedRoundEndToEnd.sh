#!/usr/bin/env bash
# The real bolto in a window: the start screen's "Window" box is ticked and kept in
# Data/Options.ini, ENTER opens a window of the chosen 800 x 600, a tap of Return starts
# a round, W walks forward (the picture of the field changes far more than while
# standing), a tap of Escape ends the round (its score enters Data/Highscore.dat and the
# highscore shows) and a second one leaves the highscore for the menu.
# The round's picture goes to <screenshot folder>/windowed_round.png, the highscore's
# to windowed_highscore.png.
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

work_cleanup() { xdotool keyup w 2>/dev/null || true; }
program_work_folder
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
# differs A B: pixels that differ clearly between two whole pictures.
differs() {
    "$compare" -metric AE -fuzz 10% "$work/$1.png" "$work/$2.png" null: 2>&1 || true
}
# bright NAME: the picture's mean brightness in per cent (the menu's background is
# bright, the round's field dark).
bright() {
    "$convert" "$work/$1.png" -format '%[fx:int(100*mean)]' info:
}
# still NAME: waits up to 30 s for the window to show a still screen over the bright
# background (two shots a moment apart alike), kept as NAME.
still() {
    shot "$1"
    for _ in $(seq 150); do
        sleep 0.2
        shot "$1.next"
        [ "$(differs "$1" "$1.next")" = 0 ] && [ "$(bright "$1")" -gt 50 ] && return 0
        mv "$work/$1.next.png" "$work/$1.png"
    done
    echo "no still picture for $1"
    exit 1
}
# unlike NAME OTHER PIXELS: waits up to 30 s until the window's picture differs from
# OTHER's in more than PIXELS pixels, kept as NAME.
unlike() {
    local pixels=0
    for _ in $(seq 150); do
        shot "$1"
        pixels=$(differs "$1" "$2")
        [ "$pixels" -gt "$3" ] && return 0
        kill -0 "$program_pid" 2>/dev/null || { echo "the game ended waiting for $1"; exit 1; }
        sleep 0.2
    done
    echo "the picture stayed like $2 (only $pixels pixels differ)"
    exit 1
}

program_start "$work/bolto/bolto"
start=$(program_window)
click_at "$start" 418 350  # the Window box
click_at "$start" 160 438  # ENTER
full=$(program_window "$start")
eval "$(xdotool getwindowgeometry --shell "$full")"
[ "$WIDTH" = 800 ] && [ "$HEIGHT" = 600 ] || { echo "the window is ${WIDTH}x$HEIGHT"; exit 1; }
grep -q '^window = 1' "$work/bolto/Data/Options.ini" || { echo "Options.ini: no window line"; exit 1; }

still menu
xdotool key Return  # a tap: "Start a new game"
unlike standing1 menu $((WIDTH * HEIGHT / 10))  # the round's field in place of the menu
sleep 1.5              # standing still for a while
shot standing2
xdotool keydown w
sleep 1.5  # walking for a while
xdotool keyup w
shot walked
mkdir -p "$shots"
cp "$work/walked.png" "$shots/windowed_round.png"
standing=$(changed standing1 standing2)
walking=$(changed standing2 walked)
echo "changed pixels of the field: standing $standing, walking $walking"
[ "$walking" -gt 20000 ] && [ "$walking" -gt $((4 * standing)) ] ||
    { echo "W did not walk"; exit 1; }

# A tap of Escape ends the round: its score goes into the highscore, which is shown.
xdotool key Escape
for _ in $(seq 300); do
    [ -e "$work/bolto/Data/Highscore.dat" ] && break
    kill -0 "$program_pid" 2>/dev/null || { echo "the game ended with the round"; exit 1; }
    sleep 0.1
done
[ -e "$work/bolto/Data/Highscore.dat" ] || { echo "Escape did not end the round"; exit 1; }
still highscore
[ "$(differs highscore walked)" -gt $((WIDTH * HEIGHT / 10)) ] ||
    { echo "the highscore does not show"; exit 1; }
cp "$work/highscore.png" "$shots/windowed_highscore.png"
# A second tap leaves it for the menu.
xdotool key Escape
unlike menu2 highscore 1000
still menu2
[ "$(differs menu2 menu)" -lt $((WIDTH * HEIGHT / 100)) ] ||
    { echo "the menu did not come back ($(differs menu2 menu) pixels differ)"; exit 1; }
kill -TERM "$program_pid"
program_ended
[ "$program_status" = 143 ] || { echo "SIGTERM: $program_status"; exit 1; }  # 128 + 15
echo "windowed round end to end: ok"
