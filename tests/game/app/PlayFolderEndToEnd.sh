#!/usr/bin/env bash
# The real bolto started as the editor starts it: `--folder <play folder> --play` goes
# straight into a round on that folder's level (its textures all green here), with the
# stored name and resolution or the defaults, and never touches the program's own
# folder; a missing folder or an unknown argument ends it at once with a message.
#   PlayFolderEndToEnd.sh <build/bolto folder> <screenshot folder>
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

# Bad command lines: status 2 and a message on standard error, no window.
status=0
"$source_folder/bolto" --folder "$work/missing" --play 2>"$work/err" || status=$?
[ "$status" = 2 ] || { echo "missing folder: status $status"; exit 1; }
grep -q 'does not exist' "$work/err" || { echo "missing folder: $(cat "$work/err")"; exit 1; }
status=0
"$source_folder/bolto" --fast 2>"$work/err" || status=$?
[ "$status" = 2 ] || { echo "unknown argument: status $status"; exit 1; }
grep -q '^usage: bolto' "$work/err" || { echo "unknown argument: $(cat "$work/err")"; exit 1; }

# The play folder: the game's files with every texture green, no settings.
mkdir -p "$work/play"
cp -r "$source_folder/Data" "$source_folder/Objects" "$source_folder/Textures" \
    "$source_folder/Materials" "$work/play/"
rm -f "$work/play/Data/Setting.dat" "$work/play/Data/Highscore.dat"
for bitmap in "$work/play/Textures/"*.bmp; do
    "$convert" -size 64x64 xc:'#00ff00' "BMP3:$bitmap"
done
own_before=$(cd "$source_folder" && find . -type f -print0 | sort -z | xargs -0 md5sum)

program_start "$source_folder/bolto" --folder "$work/play" --play
window=$(program_window)
eval "$(xdotool getwindowgeometry --shell "$window")"
echo "window ${WIDTH}x$HEIGHT"
# The mean colour of the middle of the picture, until the round shows the green level.
green=""
for _ in $(seq 100); do
    import -window "$window" "$work/round.png" 2>/dev/null || true
    if [ -f "$work/round.png" ]; then
        mean=$("$convert" "$work/round.png" -gravity center -crop 50%x30%+0+0 -resize 1x1\! \
            -format '%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]' info:)
        read -r r g b <<<"$mean"
        if [ "$g" -gt 40 ] && [ "$g" -gt $((2 * r + 10)) ] && [ "$g" -gt $((2 * b + 10)) ]; then
            green=$mean
            break
        fi
    fi
    sleep 0.2
done
mkdir -p "$shots"
cp "$work/round.png" "$shots/play_folder_round.png" 2>/dev/null || true
[ -n "$green" ] || { echo "no round on the play folder's level (mean ${mean:-none})"; exit 1; }
echo "round on the play folder's level, mean colour $green"

# Escape ends the round (its score enters the play folder's highscore), the highscore
# waits for Escape, then the menu shows; SIGTERM ends it.
xdotool key Escape
for _ in $(seq 300); do
    [ -e "$work/play/Data/Highscore.dat" ] && break
    kill -0 "$program_pid" 2>/dev/null || { echo "the game ended with the round"; exit 1; }
    sleep 0.1
done
[ -e "$work/play/Data/Highscore.dat" ] || { echo "Escape did not end the round"; exit 1; }
# The highscore's picture: the bright background (the round's is dark), and one that
# stays.
import -window "$window" "$work/highscore.png"
for _ in $(seq 150); do
    sleep 0.2
    import -window "$window" "$work/highscore.next.png"
    [ "$(/usr/bin/compare -metric AE -fuzz 10% "$work/highscore.png" "$work/highscore.next.png" \
        null: 2>&1 || true)" = 0 ] &&
        [ "$("$convert" "$work/highscore.png" -format '%[fx:int(100*mean)]' info:)" -gt 50 ] &&
        break
    mv "$work/highscore.next.png" "$work/highscore.png"
done
[ "$("$convert" "$work/highscore.png" -format '%[fx:int(100*mean)]' info:)" -gt 50 ] ||
    { echo "the highscore does not show"; exit 1; }
xdotool key Escape
# The menu replaces the highscore's texts.
menu=""
for _ in $(seq 150); do
    import -window "$window" "$work/menu.png"
    pixels=$(/usr/bin/compare -metric AE -fuzz 10% "$work/highscore.png" "$work/menu.png" \
        null: 2>&1 || true)
    [ "$pixels" -gt 1000 ] && { menu=$pixels; break; }
    kill -0 "$program_pid" 2>/dev/null || { echo "the game ended after the round"; exit 1; }
    sleep 0.2
done
[ -n "$menu" ] || { echo "Escape did not leave the highscore"; exit 1; }
kill -0 "$program_pid" || { echo "the game ended after the round"; exit 1; }
kill -TERM "$program_pid"
program_ended
[ "$program_status" = 143 ] || { echo "SIGTERM: $program_status"; exit 1; }  # 128 + 15
own_after=$(cd "$source_folder" && find . -type f -print0 | sort -z | xargs -0 md5sum)
[ "$own_before" = "$own_after" ] || { echo "the program's own folder changed"; exit 1; }
[ ! -e "$work/play/Data/Setting.dat" ] || { echo "--play wrote the settings"; exit 1; }
echo "play folder end to end: ok"
