#!/usr/bin/env bash
# The real bolto as the editor's play-test starts it: `--folder <play folder> --play
# --follow`, its standard input, output and error pipes. A round starts on the play
# folder's level (green); "load L1" names levels/L1 (the same level, red), and the same
# process answers "loaded L1" with the red level on screen (after "round started" for the
# round's first frame). A refused line and a missing level say so on standard error and
# standard output; the end of the input is no error: the game goes on and still answers
# its keys. Without --play a load on the start screen starts the round on the level.
#   FollowEndToEnd.sh <build/bolto folder> <screenshot folder>
set -euo pipefail
source_folder=$(readlink -f "$1")
shots=$2
source "$(dirname "$(readlink -f "$0")")/../../support/require_all.sh"
command -v xdotool >/dev/null || missing "xdotool is missing"
[ -n "${DISPLAY:-}" ] || missing "no DISPLAY"
convert=/usr/bin/convert
[ -x "$convert" ] || missing "ImageMagick is missing"

source "$(dirname "$(readlink -f "$0")")/../../support/programs.sh"

program_work_folder

# paint FOLDER COLOUR: every bitmap of FOLDER/Textures in one colour.
paint() {
    local bitmap
    for bitmap in "$1/Textures/"*.bmp; do
        "$convert" -size 64x64 xc:"$2" "BMP3:$bitmap"
    done
}

play=$work/play
mkdir -p "$play"
cp -r "$source_folder/Data" "$source_folder/Objects" "$source_folder/Textures" \
    "$source_folder/Materials" "$play/"
rm -f "$play/Data/Setting.dat" "$play/Data/Highscore.dat"
paint "$play" '#00ff00'
# The level the editor would write: landscape, its texture list and bitmaps, level files.
level=$play/levels/L1
mkdir -p "$level/Objects" "$level/Textures" "$level/Data"
cp "$play/Objects/Landscape.obj" "$play/Objects/Landscape.lig" "$level/Objects/"
cp "$play/Textures/Landscape.tex" "$level/Textures/"
for name in $(tr -d '"\r' <"$play/Textures/Landscape.tex" | tail -n +2); do
    cp "$play/Textures/$name" "$level/Textures/"
done
paint "$level" '#ff0000'
cp "$play/Data/Startup.dat" "$play/Data/Size.dat" "$play/Data/Collission.dat" "$level/Data/"

# -h names the live-play switches and starts nothing.
"$source_folder/bolto" -h >"$work/help"
for option in --follow --no-clock --bot-still; do
    grep -q -- "$option" "$work/help" || { echo "-h does not name $option"; exit 1; }
done

mkfifo "$work/in"
exec 3<>"$work/in"  # the editor's end of the game's input
: >"$work/out"
: >"$work/err"
program_start bash -c 'in=$0 out=$1 err=$2; shift 2; exec "$@" 3>&- <"$in" >>"$out" 2>>"$err"' \
    "$work/in" "$work/out" "$work/err" \
    "$source_folder/bolto" --folder "$play" --play --follow
window=$(program_window)

# mean_colour PNG: "r g b" of the middle of the picture.
mean_colour() {
    "$convert" "$1" -gravity center -crop 50%x30%+0+0 -resize 1x1\! \
        -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:
}
# wait_colour NAME green|red: waits until the window's middle shows that colour.
wait_colour() {
    local r g b mean=""
    for _ in $(seq 150); do
        if import -window "$window" "$work/$1.png" 2>/dev/null; then
            mean=$(mean_colour "$work/$1.png")
            read -r r g b <<<"$mean"
            case $2 in
                green) [ "$g" -gt 40 ] && [ "$g" -gt $((2 * r + 10)) ] && [ "$g" -gt $((2 * b + 10)) ] && return 0 ;;
                red) [ "$r" -gt 40 ] && [ "$r" -gt $((2 * g + 10)) ] && [ "$r" -gt $((2 * b + 10)) ] && return 0 ;;
            esac
        fi
        kill -0 "$program_pid" 2>/dev/null || { echo "the game ended"; cat "$work/err"; exit 1; }
        sleep 0.2
    done
    echo "$1: no $2 level on screen (mean ${mean:-none})"
    return 1
}
# wait_line FILE PATTERN: waits until a line of FILE matches.
wait_line() {
    for _ in $(seq 300); do
        grep -qE "$2" "$1" && return 0
        kill -0 "$program_pid" 2>/dev/null || { echo "the game ended"; cat "$work/err"; exit 1; }
        sleep 0.1
    done
    echo "no line /$2/ in $(basename "$1"): $(cat "$1")"
    return 1
}

mkdir -p "$shots"
wait_colour before green
cp "$work/before.png" "$shots/follow_before.png"
echo "round on the play folder's level"

echo "load L1" >&3
wait_line "$work/out" '^loaded L1$'
wait_colour after red
cp "$work/after.png" "$shots/follow_after.png"
echo "the same process shows levels/L1: $(mean_colour "$work/after.png")"

echo "hello there" >&3
echo "load missing" >&3
wait_line "$work/out" '^failed missing$'
wait_line "$work/err" '^bolto: unknown command from the editor: "hello there"$'
wait_line "$work/err" '^bolto: level missing not reloaded: '
[ "$(cat "$work/out")" = "$(printf 'round started\nloaded L1\nfailed missing')" ] ||
    { echo "standard output: $(cat "$work/out")"; exit 1; }

# The editor gone: the input ends, the game plays on (red) and Escape still ends the round.
exec 3>&-
wait_colour still red
xdotool key Escape
table=""
for _ in $(seq 150); do
    import -window "$window" "$work/table.png" 2>/dev/null || true
    read -r r g b <<<"$(mean_colour "$work/table.png")"
    # The round's red level gave way to the table.
    if [ "$r" -le $((2 * g + 10)) ] || [ "$r" -le $((2 * b + 10)) ]; then table=yes; break; fi
    kill -0 "$program_pid" 2>/dev/null || { echo "the game ended with its input"; exit 1; }
    sleep 0.2
done
[ -n "$table" ] || { echo "Escape did not end the round: $r $g $b"; exit 1; }
kill -TERM "$program_pid"
program_ended
[ "$program_status" = 143 ] || { echo "SIGTERM: $program_status"; exit 1; }

# Without --play the start screen waits; a load there starts the round on the level.
exec 3<>"$work/in"
: >"$work/out"
program_start bash -c 'in=$0 out=$1 err=$2; shift 2; exec "$@" 3>&- <"$in" >>"$out" 2>>"$err"' \
    "$work/in" "$work/out" "$work/err" "$source_folder/bolto" --folder "$play" --follow
start_screen=$(program_window)
echo "load L1" >&3
wait_line "$work/out" '^loaded L1$'
window=$(program_window "$start_screen")
wait_colour from_start red
echo "a load on the start screen started the round on levels/L1"
exec 3>&-
program_stop
echo "follow end to end: ok"
