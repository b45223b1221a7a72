#!/usr/bin/env bash
# A short round of the kill test: the game killed at random moments of bot runs and garage purchases, the
# save checked after every kill (tests/kill/kill-test runs as many kills as asked, 1000 for a full round).
set -u
bin="$1"
top="$2"
python3 "$top/tests/kill/kill-test" "$bin" --kills 25 --players 2
