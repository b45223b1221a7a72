#!/usr/bin/env bash
# The real binary started the ways a careless install or a hostile user starts it: a file size limit
# (ulimit -f), a folder where the log file goes, a save in a folder that has become read-only, and an
# assets folder that is not the game's. Each gives a clear message; none kills the game or loses the save.
. "$(dirname "$0")/lib.bash" "$@"

# A player past the tutorial with 321 coins, saved by the game itself (WAL mode).
save() {
    new_save "$work/save" "('coins', 'int', 321)"
    "$bin" --headless --mute --data-dir "$work/save" --frames 2 2>/dev/null || fail "the prepared save does not start"
    rm -f "$work/save/log.txt"
}
coins() { "$bin" --data-dir "$work/save" --print-settings | awk -F'\t' '$1 == "coins" { print $3 }'; }
run() { "$bin" --headless --mute --data-dir "$work/save" --scene lvl_1_1 --autopilot --quit-after 25 "$@"; }

# A file size limit: the save cannot grow, so it is shown read-only; the run goes on to its end.
save
(ulimit -f 16; run 2>"$work/log")
rc=$?
[ "$rc" = 0 ] || fail "under a file size limit the game ended with $rc: $(tail -3 "$work/log")"
grep -q "changes will not be kept" "$work/log" || fail "no word that changes are not kept: $(cat "$work/log")"
[ "$(coins)" = 321 ] || fail "the save changed under the file size limit: $(coins) coins"

# A folder where the log file goes: said, and the game runs.
save
mkdir "$work/save/log.txt"
run --quit-after 2 2>"$work/log" || fail "a folder named log.txt stopped the game: $(tail -3 "$work/log")"
grep -q "cannot open the log file $work/save/log.txt (Is a directory)" "$work/log" || fail "no word about log.txt: $(cat "$work/log")"

# A read-only data folder (as nobody when root, who ignores file modes): the saved coins still show.
save
chmod -R a-w "$work/save"
chmod a+rx "$work"
as=()
[ "$(id -u)" = 0 ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
"${as[@]}" "$bin" --headless --mute --data-dir "$work/save" --print-settings >"$work/listing" 2>"$work/log" ||
    fail "a read-only save cannot be listed: $(cat "$work/log")"
grep -qP '^coins\tint\t321$' "$work/listing" || fail "the read-only save shows no coins: $(cat "$work/listing") $(cat "$work/log")"
grep -q "changes will not be kept" "$work/log" || fail "no word that changes are not kept: $(cat "$work/log")"
chmod -R u+w "$work/save"

# No assets folder of the game's: stop with a message and an exit code that says so.
mkdir "$work/empty"
HILLHAVOC_ASSETS="$work/empty" "$bin" --headless --mute --data-dir "$work/save" --frames 5 2>"$work/log"
rc=$?
[ "$rc" != 0 ] || fail "the game ran without its assets"
grep -q "cannot start: the assets folder $work/empty holds no localized_texts/text.xml" "$work/log" ||
    fail "no clear word about the assets: $(cat "$work/log")"
echo ok
