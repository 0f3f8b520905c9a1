#!/usr/bin/env bash
# A level drawn as an author draws it, in the real editor with real X events: "Draw
# floor" (the plan view comes on), a closed chain of four walls, a doorway and two boxes,
# counting every action (a menu choice, a click, a key); then saved with Ctrl+S and played
# by F5. Checks: at most 20 actions, the saved corners on the grid (the inner faces of the
# walls 0.2 m inside), the walls solid in the game's collision points except in the
# doorway, and the game's picture showing the brick walls from inside on the grass.
# The plan's picture goes to <screenshot folder>/plan_yard.png, the game's to
# plan_yard_game.png.
#   PlanYardEndToEnd.sh <build folder> <screenshot folder>
set -euo pipefail
build=$(readlink -f "$1")
shots=$2
source "$(dirname "$(readlink -f "$0")")/../../support/require_all.sh"
command -v xdotool >/dev/null || missing "xdotool is missing"
[ -n "${DISPLAY:-}" ] || missing "no DISPLAY"
convert=/usr/bin/convert
[ -x "$convert" ] || missing "ImageMagick is missing"

source "$(dirname "$(readlink -f "$0")")/../../support/programs.sh"

program_work_folder
cp -r "$build/quobix" "$work/quobix"
cp -r "$build/bolto" "$work/bolto"
mkdir -p "$work/home"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
export XDG_DATA_HOME=$work/home/.local
play=$XDG_CACHE_HOME/quobix/play

program_start "$work/quobix/quobix"
main=$(program_window)
eval "$(xdotool getwindowgeometry --shell "$main")"
wx=$X
wy=$Y

# The view: the largest white area of the window's first picture (an empty scene).
import -window "$main" "$work/start.png"
view=$("$convert" "$work/start.png" -fill black +opaque white \
    -define connected-components:verbose=true -connected-components 4 null: |
    awk '/gray\(255\)|srgb\(255,255,255\)/ { split($2, b, /[x+]/); a = b[1] * b[2];
        if (a > best) { best = a; box = b[1] " " b[2] " " b[3] " " b[4] } } END { print box }')
read -r vw vh vx vy <<<"$view"
[ "${vw:-0}" -gt 400 ] && [ "${vh:-0}" -gt 400 ] || { echo "no view found ($view)"; exit 1; }
# The plan's start: the origin in the view's middle pixel, 12 pixels per metre.
ox=$((wx + vx + (vw + 1) / 2))
oy=$((wy + vy + (vh + 1) / 2))
echo "view ${vw}x$vh at $vx,$vy; origin at $ox,$oy"

actions=0
# click_at X Z: one click on the grid point (X, 0, Z).
click_at() {
    xdotool mousemove $((ox + 12 * $1)) $((oy - 12 * $2)) click 1
    actions=$((actions + 1))
}
# popup: waits up to 10 s for a visible window of the editor other than the main one.
popup() {
    local id
    for _ in $(seq 100); do
        for id in $(program_windows "$program_pid" --onlyvisible); do
            [ "$id" != "$main" ] && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    echo "no popup" >&2
    return 1
}
# popup_gone: waits up to 10 s until the editor shows its main window alone.
popup_gone() {
    for _ in $(seq 100); do
        [ "$(program_windows "$program_pid" --onlyvisible | grep -cv "^$main\$")" = 0 ] && return 0
        sleep 0.1
    done
    echo "a popup stayed open" >&2
    return 1
}
# tool K: the menu choice "Create 3d szene" > the K-th drawing tool (0 floor, 1 walls,
# 2 box, 3 doorway), the last four items of the menu.
tool() {
    local id X Y WIDTH HEIGHT SCREEN
    xdotool mousemove $((wx + 131)) $((wy + 8)) click 1
    id=$(popup)
    eval "$(xdotool getwindowgeometry --shell "$id")"
    xdotool mousemove $((X + 60)) $((Y + HEIGHT - 12 - 22 * (3 - $1))) click 1
    popup_gone
    actions=$((actions + 1))
}

tool 0
click_at -20 -20
click_at 20 20
tool 1
for corner in "-20 -20" "20 -20" "20 20" "-20 20" "-20 -20"; do
    # shellcheck disable=SC2086
    click_at $corner
done
tool 3
click_at -3 -20
click_at 3 -20
tool 2
click_at 5 5
click_at 7 7
click_at -8 4
click_at -6 6
xdotool key Escape
actions=$((actions + 1))
echo "the yard in $actions actions"
[ "$actions" -le 20 ] || { echo "more than 20 actions"; exit 1; }

# Saved: Ctrl+S, the file dialog takes the name.
xdotool key ctrl+s
popup >/dev/null
xdotool type --delay 10 "$work/yard.obj"
xdotool key Return
for _ in $(seq 100); do [ -s "$work/yard.obj" ] && break; sleep 0.1; done
popup_gone
[ -s "$work/yard.obj" ] || { echo "not saved"; exit 1; }
mkdir -p "$shots"
import -window "$main" "$shots/plan_yard.png"

# Every corner on the 1 m grid; the walls' inner faces stand 0.2 m inside the border.
tr -d '\r' <"$work/yard.obj" | awk '
    NR == 1 { count = $1; next }
    NR <= 3 { next }
    {
        i = NR - 4; poly = int(i / 33); k = i % 33
        if (poly >= count) exit
        if (k >= 3) { v = (k - 3) % 5; if (v == 0 || v == 2) check($1, poly) }
        if (k == 1 && $1 < 0) untextured++
    }
    function check(c, poly) {
        if (c == int(c)) return
        if (c == 19.8 || c == -19.8) return
        print "polygon " poly ": corner " c " off the grid"; bad++
    }
    END {
        print "polygons: " count
        if (count < 1600 + 4 * 320 + 2 * 16 - 100) bad++
        if (untextured) { print untextured " polygons without a texture"; bad++ }
        exit bad > 0
    }' || { echo "the saved yard is not on the grid"; exit 1; }

# Played by F5: the game's window shows the level.
xdotool key F5
game=""
for _ in $(seq 600); do
    game=$(xdotool search --onlyvisible --name '^Bolto$' 2>/dev/null | head -1 || true)
    [ -n "$game" ] && break
    sleep 0.1
done
[ -n "$game" ] || { echo "F5 showed no game"; exit 1; }
for _ in $(seq 100); do [ -s "$play/Data/Collission.dat" ] && break; sleep 0.1; done

# The walls are solid but for the doorway: collision points along the four border lines,
# none more than 0.75 m from the next, and none between x -3 and 3 on the south wall.
tr -d '\r' <"$play/Data/Collission.dat" | awk '
    NR == 1 { next }
    { v[(NR - 2) % 3] = $1; if ((NR - 2) % 3 == 2) point(v[0], v[2]) }
    function point(x, z) {
        if (z <= -19.5 && x > -2.9 && x < 2.9) { print "a point in the doorway at " x; bad++ }
        if (z <= -19.5) south[x] = 1; if (z >= 19.5) north[x] = 1
        if (x <= -19.5) west[z] = 1; if (x >= 19.5) east[z] = 1
    }
    function gaps(line, name, door,   n, k, s, i, j, t) {
        n = 0; for (k in line) s[++n] = k + 0
        for (i = 2; i <= n; i++) { t = s[i]; for (j = i - 1; j >= 1 && s[j] > t; j--) s[j + 1] = s[j]; s[j + 1] = t }
        if (n < 2 || s[1] > -19.3 || s[n] < 19.3) { print name " wall not covered"; bad++; return }
        for (i = 2; i <= n; i++)
            if (s[i] - s[i - 1] > 0.75 && !(door && s[i - 1] <= -2.9 && s[i] >= 2.9)) {
                print name " wall open between " s[i - 1] " and " s[i]; bad++ }
    }
    END {
        gaps(south, "south", 1); gaps(north, "north", 0); gaps(west, "west", 0); gaps(east, "east", 0)
        exit bad > 0
    }' || { echo "the walls are not solid but for the doorway"; exit 1; }

# From the middle of the yard the walls stand in brick round the grass: the picture holds
# clearly red pixels (brick; the sky is black, the grass green, the boxes grey).
red=0
for _ in $(seq 150); do
    import -window "$game" "$work/game.png" 2>/dev/null || true
    if [ -f "$work/game.png" ]; then
        red=$("$convert" "$work/game.png" -fx 'r > g + 0.06 && r > b + 0.06 && r > 0.15 ? 1 : 0' \
            -format '%[fx:int(1000 * mean)]' info:)
        [ "$red" -gt 30 ] && break
    fi
    sleep 0.2
done
cp "$work/game.png" "$shots/plan_yard_game.png" 2>/dev/null || true
[ "$red" -gt 30 ] || { echo "no brick walls in the game's picture ($red per mille red)"; exit 1; }
echo "walls in $red per mille of the game's picture"
echo "plan yard end to end: ok"
