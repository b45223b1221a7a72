# The set-up every end-to-end script shares; each sources it first: . "$(dirname "$0")/lib.bash" "$@"
# It gives: bin (the game binary, the script's first argument), here (this folder), work (a fresh folder,
# removed at exit unless KEEP is set in the environment), fail, and new_save for a player's save.
set -u
bin="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
# chmod first: a script may leave a folder read-only to see the game cope with it.
trap 'chmod -R u+w "$work"; [ -n "${KEEP:-}" ] && echo "files kept in $work" || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# new_save DIR [ROWS]: a fresh save in DIR of a player who has finished the tutorial. ROWS are more rows of
# the settings table as SQL values, for example "('coins', 'int', 321), ('actualStageId', 'int', 2)".
new_save() {
    local rows="('showTutorial', 'int', 0)${2:+, $2}"
    rm -rf "$1" && mkdir -p "$1" || fail "cannot make the save folder $1"
    sqlite3 "$1/settings.db" \
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN ('int','float','text')), value NOT NULL);
         INSERT INTO prefs VALUES $rows;" || fail "cannot prepare the save in $1"
}

# The saved form of "every car unlocked": an array of six true flags.
all_cars_unlocked() {
    python3 -c 'import base64, struct; print(base64.b64encode(bytes([2]) + struct.pack("<i", 6) + bytes([63])).decode())'
}
