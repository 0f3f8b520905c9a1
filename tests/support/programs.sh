# Starting programs under the test X server and finding their windows by process id
# (xdotool search --pid), never by a caption alone: while one program's window is being
# destroyed the next program's can carry the same caption. Source it from a GUI test
# script that runs under an X server started with -noreset (./run test does), e.g.
#   source "$(dirname "$(readlink -f "$0")")/../../support/programs.sh"
#   program_start "$work/bolto/bolto" --folder "$work/play"  # pid in $program_pid
#   id=$(program_window)          # its first visible window (waits up to 60 s)
#   full=$(program_window "$id")  # a visible window of it other than $id
#   program_ended                 # waits up to 60 s for its end; status in $program_status
#   program_stop                  # SIGTERM, then waits for its end and its windows to go
#   program_work_folder           # $work, removed at exit with the program stopped
# program_start first waits until every window of the program started before is gone;
# the EXIT trap set here stops a program still running the same way. One program at a
# time; a script that sets its own EXIT trap calls program_cleanup from it.

program_pid=""
program_previous=""
program_status=""

# program_windows PID [--onlyvisible]: the ids of the windows of process PID.
program_windows() {
    local pid=$1
    shift
    xdotool search "$@" --pid "$pid" 2>/dev/null || true
}

# program_gone PID: waits up to 60 s until process PID has no window left.
program_gone() {
    local pid=$1
    [ -n "$pid" ] || return 0
    for _ in $(seq 600); do
        [ -z "$(program_windows "$pid")" ] && return 0
        sleep 0.1
    done
    echo "the windows of process $pid did not go" >&2
    return 1
}

# program_start COMMAND [ARGUMENT...]: starts the program in the background once the
# previous program's windows are gone.
program_start() {
    program_gone "$program_previous"
    "$@" &
    program_pid=$!
    program_previous=$program_pid
}

# program_window [OTHER]: waits up to 60 s for a visible window of the program other
# than OTHER and prints its id; fails when the program ended first. A window counts once
# it was seen visible on three polls in a row: a program may show a helper window for a
# moment (SDL's hidden probe window can flash up while it is made and destroyed).
program_window() {
    local other=${1:-} id candidate="" seen=0 found
    for _ in $(seq 600); do
        found=""
        for id in $(program_windows "$program_pid" --onlyvisible); do
            [ "$id" != "$other" ] && { found=$id; break; }
        done
        if [ -n "$found" ] && [ "$found" = "$candidate" ]; then
            seen=$((seen + 1))
            [ $seen -ge 3 ] && { echo "$found"; return 0; }
        else
            candidate=$found
            seen=1
        fi
        kill -0 "$program_pid" 2>/dev/null || { echo "the program ended early" >&2; return 1; }
        sleep 0.1
    done
    echo "the program showed no window" >&2
    return 1
}

# program_ended: waits up to 60 s for the program to end; its exit status (or "still
# running") in $program_status.
program_ended() {
    program_status="still running"
    [ -n "$program_pid" ] || return 0
    for _ in $(seq 600); do
        if ! kill -0 "$program_pid" 2>/dev/null; then
            program_status=0
            wait "$program_pid" || program_status=$?
            program_pid=""
            return 0
        fi
        sleep 0.1
    done
}

# program_stop: ends a running program with SIGTERM (SIGKILL when that is not enough)
# and waits until its windows are gone.
program_stop() {
    if [ -n "$program_pid" ]; then
        kill -TERM "$program_pid" 2>/dev/null || true
        program_ended
        if [ "$program_status" = "still running" ]; then
            kill -KILL "$program_pid" 2>/dev/null || true
            wait "$program_pid" 2>/dev/null || true
            program_pid=""
        fi
    fi
    program_gone "$program_previous" || true
}

program_cleanup() {
    program_stop
}
trap program_cleanup EXIT

# program_work_folder: $work, a new empty folder; from then on the EXIT trap runs the
# script's work_cleanup when it defines one, stops the program and removes the folder.
program_work_folder() {
    work=$(mktemp -d)
    trap 'if declare -F work_cleanup >/dev/null; then work_cleanup; fi; program_cleanup; rm -rf "$work"' EXIT
}
