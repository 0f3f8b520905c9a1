#!/usr/bin/env bash
# The real bolto writes the text of its message boxes to standard error as well, one
# line after the program's name: a play folder without its weapon model ends a --play
# start with "There was an error while loading the 3d-objects." and the file's path,
# in the box and on standard error.
#   ErrorLineEndToEnd.sh <build/bolto folder> <screenshot folder>
set -euo pipefail
source_folder=$(readlink -f "$1")
source "$(dirname "$(readlink -f "$0")")/../../support/require_all.sh"
[ -n "${DISPLAY:-}" ] || missing "no DISPLAY"
source "$(dirname "$(readlink -f "$0")")/../../support/programs.sh"

work=$(mktemp -d)
cleanup() {
    program_cleanup
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/play"
cp -r "$source_folder/Data" "$source_folder/Objects" "$source_folder/Textures" \
    "$source_folder/Materials" "$work/play/"
rm -f "$work/play/Objects/Weapon.obj" "$work/play/Data/Setting.dat"
: >"$work/err"
program_start bash -c 'err=$0; exec "$@" 2>>"$err"' "$work/err" \
    "$source_folder/bolto" --folder "$work/play" --play
expected="bolto: There was an error while loading the 3d-objects. $work/play/Objects/Weapon.obj"
for _ in $(seq 300); do
    grep -qxF "$expected" "$work/err" && break
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
grep -qxF "$expected" "$work/err" || { echo "standard error: $(cat "$work/err")"; exit 1; }
# The box is up meanwhile: the game has not ended on its own.
kill -0 "$program_pid" || { echo "the game ended without its box"; exit 1; }
[ "$(grep -c . "$work/err")" = 1 ] || { echo "more than the line: $(cat "$work/err")"; exit 1; }
program_stop
echo "error line end to end: ok"
