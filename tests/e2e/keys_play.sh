#!/usr/bin/env bash
# The real binary played by keys alone, as a scripted keyboard player would: a first start through the
# logo, the tutorial's intro and hints to the end of its section and its result screen, the tutorial
# garage's picture, the fuel and its purchase, PLAY, a run of stage 1 to its result screen and back to the
# garage; then a run of stage 1 paused and resumed by Escape, restarted by R, lost, and its result screen
# skipped by Enter and left by RESTART. The screenshots must show the focus frame on the button the keys
# act on. With a display, a windowed run is resized to portrait with the pause window open and switched to
# full screen.
# KEEP=1 keeps the work folder with the pictures.
. "$(dirname "$0")/lib.bash" "$@"
# Pixels of the focus frame's gold in a box of the picture (fractions of its width and height).
gold() { python3 "$here/png_colour.py" "$1" ffd23f 12 "${@:2}"; }
focused() {  # picture, box of the focused button, what, [box of a button without the focus]
    local inside
    inside="$(gold "$1" $2)"
    [ "$inside" -gt 1000 ] || fail "$3: no focus frame in $(basename "$1") ($inside gold pixels there)"
    # the boxes of neighbouring buttons share the frame's edge between them, but no more
    if [ $# -ge 4 ]; then
        [ "$(gold "$1" $4)" -lt $((inside / 2)) ] || fail "$3: the frame is on another button in $(basename "$1")"
    fi
}
shots() {  # data dir, input, scene or "", then pairs of <seconds> <picture>; one run per picture
    local dir="$1" input="$2" scene="$3"
    shift 3
    while [ $# -gt 0 ]; do
        rm -rf "$work/$dir" && cp -r "$work/$dir.start" "$work/$dir"
        "$bin" --headless --data-dir "$work/$dir" ${scene:+--scene "$scene"} --input "$input" --seed 3 --mute \
            --screenshot "$work/$2" --at "$1" --quit-after "$(awk "BEGIN { print $1 + 0.05 }")" 2>"$work/shot.log" ||
            fail "the run for $2 failed: $(tail -3 "$work/shot.log")"
        [ -s "$work/$2" ] || fail "no picture $2"
        shift 2
    done
}

# ---- A first start, by keys ----
mkdir -p "$work/first.start"
cat >"$work/first.txt" <<'IN'
# the logo goes on at a key; Enter shows the intro's text at once, then presses NEXT
3.0 confirm down
3.1 confirm up
6.0 confirm down
6.1 confirm up
9.2 confirm down
9.3 confirm up
# the hint asks for the gas; the turbo lesson slows the game until the turbo is pressed
11 gas down
20.5 turbo down
22 turbo up
22 gas up
22.1 gas down
# the section ends; Enter skips the count-up, then takes GARAGE
35 confirm down
35.1 confirm up
36 gas up
36.5 confirm down
36.6 confirm up
# the tutorial garage: its picture's GARAGE, then the fuel, its purchase and PLAY, each focused in turn
40.5 confirm down
40.6 confirm up
44 confirm down
44.1 confirm up
45.5 confirm down
45.6 confirm up
48 confirm down
48.1 confirm up
# stage 1 until the fuel runs out; its result screen opens on GARAGE
53 gas down
80 gas up
80.5 confirm down
80.6 confirm up
IN
shots first "$work/first.txt" "" 9.0 next.png 35.6 tutorial_result.png 40.3 tutorial_garage.png 43.6 fuel.png \
    45.4 buy.png 47.8 play.png 80.3 first_result.png 86 garage_again.png
play="0.72 0.23 0.97 0.45" map="0.02 0.23 0.22 0.45"
focused "$work/next.png" "0.35 0.55 0.65 0.85" "the intro's NEXT"
focused "$work/tutorial_result.png" "0.35 0.72 0.65 0.97" "the tutorial's result screen (GARAGE alone)"
focused "$work/tutorial_garage.png" "0.37 0.38 0.63 0.55" "the tutorial garage's picture (GARAGE)"
focused "$work/fuel.png" "0.48 0.7 0.64 0.97" "the fuel, the one upgrade the tutorial offers" "0.36 0.7 0.48 0.97"
focused "$work/buy.png" "0.6 0.38 0.79 0.54" "the upgrade window's buy button"
focused "$work/play.png" "$play" "PLAY after the purchase" "$map"
focused "$work/first_result.png" "0.5 0.72 0.76 0.97" "the first run's result screen (GARAGE)"
focused "$work/garage_again.png" "$play" "PLAY, back in the garage" "$map"
rm -rf "$work/first" && cp -r "$work/first.start" "$work/first"
"$bin" --headless --data-dir "$work/first" --input "$work/first.txt" --seed 3 --mute --quit-after 86.1 2>"$work/first.log" ||
    fail "the first start failed: $(tail -3 "$work/first.log")"
grep -q "section finished" "$work/first.log" || fail "the tutorial's section was not finished by keys"
grep -q "play lvl_1_1 with car 0" "$work/first.log" || fail "PLAY in the tutorial garage did not start stage 1"
grep -q "run lost" "$work/first.log" || fail "the run of stage 1 did not end: $(tail -3 "$work/first.log")"
"$bin" --print-settings --data-dir "$work/first" >"$work/first.settings" || fail "cannot list the first start's save"
grep -q "^showTutorial	int	0" "$work/first.settings" || fail "the tutorial is still pending"
levels="$(awk -F'\t' '$1 == "car0" { print $3 }' "$work/first.settings" |
    python3 -c 'import base64, struct, sys; print(*struct.unpack("<8i", base64.b64decode(sys.stdin.read())[1:]))')"
[ "$levels" = "0 0 0 0 1 0 0 0" ] || fail "the tutorial's purchase is not one fuel level: car 0 has $levels"
coins="$(awk -F'\t' '$1 == "coins" { print $3 }' "$work/first.settings")"
[ "${coins:-0}" -gt 48 ] || fail "the run of stage 1 paid nothing: $coins coins"

# ---- A run of stage 1: pause, resume, retry, a lost run and its result screen ----
new_save "$work/run.start"
cat >"$work/run.txt" <<'IN'
2.5 gas down
# Escape: the pause key and back at once; the window opens on RESUME
4.0 pause down
4.0 back down
4.1 pause up
5.0 right down
5.1 right up
5.3 left down
5.4 left up
5.6 pause down
5.6 back down
5.7 pause up
# R starts the section again at once; the held gas waits for a new press
7.0 retry down
7.1 retry up
7.2 gas up
7.4 gas down
# out of fuel the run is lost; Enter skips the count-up, left goes to RESTART, Enter restarts
31 confirm down
31.1 confirm up
32 left down
32.1 left up
33 confirm down
33.1 confirm up
IN
shots run "$work/run.txt" lvl_1_1 4.8 pause.png 5.2 pause_garage.png 31.5 result.png 32.5 result_restart.png
resume="0.42 0.55 0.58 0.82" garage="0.58 0.55 0.72 0.82" restart="0.24 0.72 0.5 0.97" toGarage="0.5 0.72 0.76 0.97"
focused "$work/pause.png" "$resume" "the pause window's RESUME" "$garage"
focused "$work/pause_garage.png" "$garage" "the pause window's GARAGE" "$resume"
focused "$work/result.png" "$toGarage" "the result screen's GARAGE" "$restart"
focused "$work/result_restart.png" "$restart" "the result screen's RESTART" "$toGarage"
rm -rf "$work/run" && cp -r "$work/run.start" "$work/run"
"$bin" --headless --data-dir "$work/run" --scene lvl_1_1 --input "$work/run.txt" --seed 3 --mute --quit-after 34 \
    2>"$work/run.log" || fail "the run failed: $(tail -3 "$work/run.log")"
[ "$(grep -c "section length" "$work/run.log")" = 3 ] ||
    fail "R and RESTART did not each start the section again: $(grep -c "section length" "$work/run.log") starts"
[ "$(grep -c "run lost" "$work/run.log")" = 1 ] || fail "the run was not lost once: $(grep "run lost" "$work/run.log")"
"$bin" --print-settings --data-dir "$work/run" | grep -Eq "^coins	int	[1-9]" || fail "the result screen paid no coins"

# ---- A window resized with the pause window open, then full screen ----
if [ -n "${DISPLAY:-}" ]; then
    cp -r "$work/run.start" "$work/window"
    printf '1.5 pause down\n1.5 back down\n1.6 pause up\n2.5 resize 720x1280\n4.5 fullscreen down\n4.6 fullscreen up\n' \
        >"$work/window.txt"
    "$bin" --windowed 1280x720 --data-dir "$work/window" --scene lvl_1_1 --input "$work/window.txt" --mute \
        --screenshot "$work/portrait.png" --at 4 --quit-after 5 2>"$work/window.log" ||
        fail "the windowed run failed: $(tail -3 "$work/window.log")"
    size="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$work/portrait.png")"
    [ "$size" = "720 1280" ] || fail "the window was not resized to 720x1280 but $size"
    focused "$work/portrait.png" "0.3 0.4 0.7 0.6" "RESUME after the resize"
    "$bin" --print-settings --data-dir "$work/window" | grep -q "^fullScreen	int	1" || fail "full screen was not remembered"
    # The garage keeps a texture of only the part of its workshop a screen shows; turned to portrait, it must
    # make the taller part, not leave the room's bare colour above and below the old one.
    cp -r "$work/run.start" "$work/turned"
    printf '1.5 resize 720x1280\n' >"$work/turned.txt"
    "$bin" --windowed 1280x720 --data-dir "$work/turned" --scene menu --input "$work/turned.txt" --mute \
        --screenshot "$work/garage_portrait.png" --at 3 --quit-after 3.2 2>"$work/turned.log" ||
        fail "the turned garage failed: $(tail -3 "$work/turned.log")"
    bare="$(python3 "$here/png_colour.py" "$work/garage_portrait.png" 2a2430 2 0 0.1 1 0.3)"
    [ "$bare" -lt 2000 ] || fail "the garage turned to portrait shows its bare wall ($bare pixels) above the workshop"
fi
echo ok
