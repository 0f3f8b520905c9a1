#!/usr/bin/env bash
# The real bolto on a level whose texture list names 80 more bitmaps of 4096 x 4096
# pixels in 120-byte run-length files: the round starts within seconds, the bitmaps
# beyond the texture budget are named once on standard error and drawn plain, and the
# game's peak memory (VmHWM) stays under 1 GB.
#   TextureBombEndToEnd.sh <build/bolto folder>
set -euo pipefail
source_folder=$(readlink -f "$1")
source "$(dirname "$(readlink -f "$0")")/../../support/require_all.sh"
command -v xdotool >/dev/null || missing "xdotool is missing"
[ -n "${DISPLAY:-}" ] || missing "no DISPLAY"
source "$(dirname "$(readlink -f "$0")")/../../support/programs.sh"

program_work_folder

mkdir -p "$work/play"
cp -r "$source_folder/Data" "$source_folder/Objects" "$source_folder/Textures" \
    "$source_folder/Materials" "$work/play/"
rm -f "$work/play/Data/Setting.dat" "$work/play/Data/Highscore.dat"

# 4096 x 4096 pixels, 4 bits each, run-length coded: the data is only "end of bitmap".
bomb() {
    printf 'BM\x78\x00\x00\x00\x00\x00\x00\x00\x76\x00\x00\x00'
    printf '\x28\x00\x00\x00\x00\x10\x00\x00\x00\x10\x00\x00\x01\x00\x04\x00'
    printf '\x02\x00\x00\x00\x02\x00\x00\x00\x13\x0b\x00\x00\x13\x0b\x00\x00'
    printf '\x10\x00\x00\x00\x00\x00\x00\x00'
    local g
    for g in 0 1 2 3 4 5 6 7 8 9 a b c d e f; do printf "\\x${g}0\\x${g}0\\x${g}0\\x00"; done
    printf '\x00\x01'
}
list="$work/play/Textures/Landscape.tex"
count=$(head -n 1 "$list" | tr -d '\r')
{
    printf '%s\r\n' $((count + 80))
    sed -n "2,$((count + 1))p" "$list"
    for i in $(seq -w 0 79); do
        bomb >"$work/play/Textures/Bomb$i.bmp"
        printf '"Bomb%s.bmp"\r\n' "$i"
    done
} >"$work/list"
mv "$work/list" "$list"
size=$(stat -c %s "$work/play/Textures/Bomb00.bmp")
[ "$size" = 120 ] || { echo "a bomb of $size bytes"; exit 1; }

program_start "$source_folder/bolto" --folder "$work/play" --play 2>"$work/err"
program_window >/dev/null || { echo "no window: $(cat "$work/err")"; exit 1; }
# The note comes once the level is loaded, right before the round's first frame.
for _ in $(seq 600); do
    grep -q 'do not fit' "$work/err" && break
    kill -0 "$program_pid" 2>/dev/null || { echo "bolto ended: $(cat "$work/err")"; exit 1; }
    sleep 0.1
done
grep -q 'do not fit' "$work/err" || { echo "no note on standard error: $(cat "$work/err")"; exit 1; }
named=$(grep -o 'Bomb[0-9]*\.bmp' "$work/err" | sort -u | wc -l)
lines=$(grep -c 'do not fit' "$work/err")
echo "bitmaps named: $named in $lines line(s)"
[ "$lines" = 1 ] || { echo "the note came $lines times"; exit 1; }
[ "$named" -ge 70 ] || { echo "only $named bitmaps named"; exit 1; }
grep -q 'Bomb79\.bmp' "$work/err" || { echo "the last bitmap is not named"; exit 1; }
# Still playing, and the peak so far under 1 GB.
kill -0 "$program_pid" || { echo "bolto ended"; exit 1; }
peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$program_pid/status")
echo "peak memory ${peak} kB"
[ "$peak" -lt 1048576 ] || { echo "peak memory ${peak} kB, 1 GB or more"; exit 1; }
program_stop
