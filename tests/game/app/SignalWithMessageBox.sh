#!/usr/bin/env bash
# The real bolto under an X server: SIGTERM while its message box is up ("Please enter a
# valid name." after ENTER with no name) ends it at once, with status 128 + the signal's number, as does SIGINT.
# The game is started and its windows found by process id through programs.sh; SDL's
# message box is a window of its own X connection that carries no process id: it is the
# new window with the game's caption that came after the click, while the game runs.
#   SignalWithMessageBox.sh <build/bolto folder>
set -euo pipefail
source_folder=$1
source "$(dirname "$(readlink -f "$0")")/../../support/require_all.sh"
command -v xdotool >/dev/null || missing "xdotool is missing"
[ -n "${DISPLAY:-}" ] || missing "no DISPLAY"

source "$(dirname "$(readlink -f "$0")")/../../support/programs.sh"

program_work_folder
cp -r "$source_folder" "$work/bolto"
rm -f "$work/bolto/Data/Setting.dat"

# captioned: the visible windows captioned "Bolto" (the box has no class, so every
# visible window is asked for its caption).
captioned() {
    local id
    for id in $(xdotool search --onlyvisible --classname '.*' 2>/dev/null || true); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = Bolto ] && echo "$id"
    done
    return 0
}

for signal in TERM INT; do
    program_start "$work/bolto/bolto"
    start=$(program_window)
    eval "$(xdotool getwindowgeometry --shell "$start")"
    before=$(captioned)
    box=""
    for poll in $(seq 300); do
        # ENTER, with no name (again now and then: a click before the screen reads
        # its events is lost).
        [ $((poll % 20)) = 1 ] && xdotool mousemove $((X + 160)) $((Y + 438)) click 1
        for id in $(captioned); do
            grep -qx "$id" <<<"$before" || box=$id
        done
        [ -n "$box" ] && break
        kill -0 "$program_pid" 2>/dev/null || { echo "the game ended before its box"; exit 1; }
        sleep 0.1
    done
    [ -n "$box" ] || { echo "no message box"; exit 1; }
    echo "message box $box up"
    kill -"$signal" "$program_pid"
    program_ended
    status=$program_status
    expected=$((128 + $(kill -l "$signal")))
    [ "$status" = "$expected" ] || { echo "SIG$signal with the box up: $status"; exit 1; }
    # The box (shown by a process of the game's own) goes with the game.
    for _ in $(seq 100); do
        grep -qx "$box" <<<"$(captioned)" || break
        sleep 0.1
    done
    ! grep -qx "$box" <<<"$(captioned)" || { echo "the box stayed after SIG$signal"; exit 1; }
done
echo "signals with the message box up: ok"
