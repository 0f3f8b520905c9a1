#!/usr/bin/env bash
# The real bolto writes the text of its message boxes to standard error as well, one
# line after the program's name: a play folder without its weapon model ends a --play
# start with "There was an error while loading the 3d-objects." and the file's path,
# in the box and on standard error; without OpenGL 3.3 the start ends with the DirectX
# message, with --play as without it.
#   ErrorLineEndToEnd.sh <build/bolto folder> <screenshot folder>
set -euo pipefail
source_folder=$(readlink -f "$1")
source "$(dirname "$(readlink -f "$0")")/../../support/require_all.sh"
[ -n "${DISPLAY:-}" ] || missing "no DISPLAY"
source "$(dirname "$(readlink -f "$0")")/../../support/programs.sh"

program_work_folder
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

# No OpenGL 3.3 (Mesa told to offer 3.0): the same DirectX message with --play, which
# makes no probe window, as without it.
for mode in --play ""; do
    : >"$work/err"
    # shellcheck disable=SC2086  # no mode: no argument
    program_start bash -c 'err=$0; exec env MESA_GL_VERSION_OVERRIDE=3.0 "$@" 2>>"$err"' \
        "$work/err" "$source_folder/bolto" --folder "$work/play" $mode
    expected="bolto: There was an error while loading DirectX. DirectX 7 or higher is needed."
    for _ in $(seq 300); do
        grep -qxF "$expected" "$work/err" && break
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    grep -qxF "$expected" "$work/err" || { echo "${mode:-start} without GL: $(cat "$work/err")"; exit 1; }
    program_stop
done
echo "error line end to end: ok"
