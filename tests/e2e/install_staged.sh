#!/usr/bin/env bash
# The game installs like a desktop game: `cmake --install` into a staging folder puts the binary, its
# assets, the menu entry, the icons, the AppStream data and the manual page where a desktop looks for
# them; the entry and the AppStream data validate; and the installed binary, started from another
# folder, plays a section with the bot from the installed assets.
. "$(dirname "$0")/lib.bash" "$@"
build="$(dirname "$bin")"

stage="$work/stage"
DESTDIR="$stage" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || fail "install failed: $(tail -5 "$work/install.log")"
usr="$stage/usr"
for f in bin/hillhavoc share/applications/hillhavoc.desktop share/metainfo/net.hillhavoc.hillhavoc.metainfo.xml \
         share/icons/hicolor/scalable/apps/hillhavoc.svg share/man/man6/hillhavoc.6.gz \
         share/hillhavoc/assets/localized_texts/text.xml share/hillhavoc/assets/maps/lvl_1_1.tmx; do
    [ -s "$usr/$f" ] || fail "the install has no $f"
done
for n in 48 64 128 256 512; do
    icon="$usr/share/icons/hicolor/${n}x${n}/apps/hillhavoc.png"
    size="$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]))' "$icon")"
    [ "$size" = "$n $n" ] || fail "the ${n}px icon is $size"
done

desktop-file-validate "$usr/share/applications/hillhavoc.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$usr/share/metainfo/net.hillhavoc.hillhavoc.metainfo.xml" >"$work/appstream.log" 2>&1 ||
    fail "the AppStream data does not validate: $(cat "$work/appstream.log")"

# The manual page renders without warnings and lists every option of --help.
zcat "$usr/share/man/man6/hillhavoc.6.gz" >"$work/hillhavoc.6"
man --warnings -l "$work/hillhavoc.6" 2>"$work/man.err" >"$work/man.txt" || fail "man cannot render the page"
[ ! -s "$work/man.err" ] || fail "the manual page has warnings: $(cat "$work/man.err")"
for opt in $("$usr/bin/hillhavoc" --help | grep -oE '^  --[a-z-]+'); do
    grep -q -- "$opt" "$work/man.txt" || fail "the manual page does not describe $opt"
done

# From another folder, with a save that has finished the tutorial.
mkdir -p "$work/elsewhere"
new_save "$work/save"
cd "$work/elsewhere"
HILLHAVOC_ASSETS= "$usr/bin/hillhavoc" --headless --mute --data-dir "$work/save" --scene lvl_1_1 --autopilot --seed 3 \
    --quit-after 60 2>"$work/log" || fail "the installed game failed: $(tail -5 "$work/log")"
grep -q "assets from $usr/share/hillhavoc/assets" "$work/log" || fail "the installed game did not use its installed assets: $(grep assets "$work/log")"
grep -q -E "section finished|run lost" "$work/log" || fail "the bot's run did not end: $(tail -5 "$work/log")"
sqlite3 "$work/save/settings.db" "SELECT value FROM prefs WHERE key='bestResults'" | grep -q . || fail "the run left no best result"
echo ok
