#!/usr/bin/env bash
# Every stage map passes the map checker, the maps match their designs in the generator, and the map
# tools' own tests pass. Arguments (from CTest): the game binary (unused here) and the source folder.
set -u
src="${2:-$(cd "$(dirname "$0")/../.." && pwd)}"
cd "$src" || exit 1
status=0

python3 tools/levels/validate_maps.py || status=1

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
if python3 tools/levels/make_stage_maps.py --out "$out" >/dev/null; then
    for made in "$out"/*; do
        name="$(basename "$made")"
        if ! cmp -s "$made" "assets/maps/$name"; then
            echo "assets/maps/$name: differs from what tools/levels/make_stage_maps.py makes; re-run it (or drop the map's design if it was edited by hand)"
            status=1
        fi
    done
else
    echo "tools/levels/make_stage_maps.py failed"
    status=1
fi

python3 -m unittest discover -s tests/tools -p 'test_*.py' || status=1
exit $status
