#!/bin/sh
# Renders out/<path>.svg to assets/sprites/<path>.png; with arguments, only the SVGs under those folders of out/.
set -e
here=$(cd "$(dirname "$0")" && pwd)
sprites="$here/../../assets/sprites"
cd "$here/out"
find "${@:-.}" -name '*.svg' | sort | while read -r f; do
  rel=${f#./}
  png="$sprites/${rel%.svg}.png"
  mkdir -p "$(dirname "$png")"
  rsvg-convert "$f" -o "$png"
done
