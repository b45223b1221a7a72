# The set-up every end-to-end script shares; each sources it first: . "$(dirname "$0")/lib.bash" "$@"
# It gives: bin (the game binary, the script's first argument), here (this folder), work (a fresh folder,
# removed at exit unless KEEP is set in the environment), fail, new_save for a player's save and
# own_display for windows that must keep the focus.
set -u
bin="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$(mktemp -d)"
x_server=""
# chmod first: a script may leave a folder read-only to see the game cope with it.
trap '[ -n "$x_server" ] && kill "$x_server" 2>/dev/null; chmod -R u+w "$work";
      [ -n "${KEEP:-}" ] && echo "files kept in $work" || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# own_display: where there is a display, the script's windows go to an X server of its own (when Xvfb is
# installed), so that the windows of tests running beside it cannot take the focus and pause its runs.
own_display() {
    [ -n "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1 || return 0
    mkfifo "$work/display-number" || return 0
    # The server writes its display's number once it takes connections; reading waits for that.
    Xvfb -displayfd 3 -screen 0 1280x720x24 3>"$work/display-number" >/dev/null 2>&1 &
    x_server=$!
    local number=""
    read -r -t 30 number <"$work/display-number"
    [ -n "$number" ] && export DISPLAY=":$number"
}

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
