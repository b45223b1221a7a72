#!/usr/bin/env bash
# A bot run of the first section is recorded with --record and played back with --replay: the replay
# ends at the same distance after the same time, and leaves the player's save as it was; so do a run
# with a pause in it and, where there is a display, a run recorded in a window. A cut-off or
# foreign replay file is refused with a message naming it and a failing exit code.
. "$(dirname "$0")/lib.bash" "$@"

new_save "$work/save"

"$bin" --headless --data-dir "$work/save" --scene lvl_1_1 --autopilot --seed 11 --mute --quit-after 120 \
    --record "$work/run.hhr" 2>"$work/record.log" || fail "the recorded run failed: $(tail -5 "$work/record.log")"
[ -s "$work/run.hhr" ] || fail "no run was written"
recorded="$(sed -n 's/.*the run ended: //p' "$work/record.log")"
[ -n "$recorded" ] || fail "the recorded run did not end"
before="$("$bin" --print-settings --data-dir "$work/save"; sqlite3 "$work/save/settings.db" "SELECT name, hex(run) FROM ghosts")"

"$bin" --headless --data-dir "$work/save" --replay "$work/run.hhr" --mute --quit-after 120 \
    >"$work/replay.out" 2>"$work/replay.log" || fail "the replay failed: $(tail -5 "$work/replay.log")"
replayed="$(sed -n 's/^replay: //p' "$work/replay.out")"
[ "$replayed" = "$recorded" ] || fail "recorded '$recorded', replayed '$replayed'"
after="$("$bin" --print-settings --data-dir "$work/save"; sqlite3 "$work/save/settings.db" "SELECT name, hex(run) FROM ghosts")"
[ "$before" = "$after" ] || fail "the replay changed the save"

# A player's run with a pause in it: the replay pauses and resumes at the same moments, and the keys of
# whoever watches it (gas, tilt, pause) leave it alone.
printf '0.5 gas down\n3.0 pause down\n3.1 pause up\n4.5 confirm down\n4.6 confirm up\n8.0 left down\n8.4 left up\n' \
    >"$work/pause.txt"
"$bin" --headless --data-dir "$work/save" --scene lvl_1_1 --input "$work/pause.txt" --seed 4 --mute --quit-after 90 \
    --record "$work/paused.hhr" 2>"$work/paused.log" || fail "the paused run failed: $(tail -5 "$work/paused.log")"
recorded="$(sed -n 's/.*the run ended: //p' "$work/paused.log")"
printf '0.2 gas down\n2.0 right down\n6.0 pause down\n6.1 pause up\n6.5 confirm down\n6.6 confirm up\n' >"$work/meddle.txt"
"$bin" --headless --data-dir "$work/save" --replay "$work/paused.hhr" --input "$work/meddle.txt" --mute --quit-after 90 \
    >"$work/paused.out" 2>/dev/null || fail "the paused replay failed"
replayed="$(sed -n 's/^replay: //p' "$work/paused.out")"
[ -n "$recorded" ] && [ "$replayed" = "$recorded" ] || fail "paused run: recorded '$recorded', replayed '$replayed'"

# In a window the frames last as long as the machine takes: a run recorded there replays without one.
# The shortest section, so that the run ends well inside the window time on a loaded machine too; the
# game quits as soon as it has.
own_display
if [ -n "${DISPLAY:-}" ]; then
    "$bin" --windowed 1280x720 --data-dir "$work/save" --scene lvl_1_1 --autopilot --seed 5 --mute --quit-after 60 \
        --quit-after-run --record "$work/window.hhr" 2>"$work/window.log" ||
        fail "the windowed run failed: $(tail -5 "$work/window.log")"
    recorded="$(sed -n 's/.*the run ended: //p' "$work/window.log")"
    "$bin" --headless --data-dir "$work/save" --replay "$work/window.hhr" --mute --quit-after 90 \
        >"$work/window.out" 2>"$work/window-replay.log" || fail "the replay of the windowed run failed"
    replayed="$(sed -n 's/^replay: //p' "$work/window.out")"
    [ -n "$recorded" ] && [ "$replayed" = "$recorded" ] ||
        fail "windowed run: recorded '$recorded', replayed '$replayed'; $(grep -m3 -e warn -e error "$work/window-replay.log")"

    # Another window taking the focus pauses the run before that frame's physics steps; the replay
    # pauses at the same point, not a frame's steps later.
    ( sleep 4; "$bin" --windowed 640x360 --data-dir "$work/other" --scene menu --mute --quit-after 3 >/dev/null 2>&1 ) &
    other=$!
    "$bin" --windowed 1280x720 --data-dir "$work/save" --scene lvl_1_1 --autopilot --seed 6 --mute --quit-after 10 \
        --record "$work/focus.hhr" 2>"$work/focus.log" || fail "the run losing the focus failed"
    wait "$other"  # not the display's server, which runs to the end
    recorded="$(sed -n 's/.*the run ended: //p' "$work/focus.log")"
    "$bin" --headless --data-dir "$work/save" --replay "$work/focus.hhr" --mute --quit-after 60 \
        >"$work/focus.out" 2>/dev/null || fail "the replay of the run losing the focus failed"
    replayed="$(sed -n 's/^replay: //p' "$work/focus.out")"
    [ -n "$recorded" ] && [ "$replayed" = "$recorded" ] ||
        fail "run losing the focus: recorded '$recorded', replayed '$replayed'"
fi

# Damaged and foreign files.
head -c 40 "$work/run.hhr" >"$work/cut.hhr"
size=$(stat -c %s "$work/run.hhr")
head -c $((size - 9)) "$work/run.hhr" >"$work/short.hhr"
printf 'not a run at all, just some text\n%.0s' {1..4} >"$work/text.hhr"
for bad in cut short text missing; do
    "$bin" --headless --data-dir "$work/save" --replay "$work/$bad.hhr" --mute --quit-after 5 \
        >/dev/null 2>"$work/$bad.log"
    rc=$?
    [ "$rc" -ne 0 ] || fail "the $bad file was played"
    [ "$rc" -lt 128 ] || fail "the $bad file crashed the game (exit $rc)"
    grep -q "$work/$bad.hhr" "$work/$bad.log" || fail "the message for the $bad file does not name it: $(cat "$work/$bad.log")"
done
echo "ok: $recorded"
