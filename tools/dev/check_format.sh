#!/bin/sh
# Fails when a C++ file of the tree is not laid out as .clang-format says, and names the files that are not.
# Fix with: clang-format -i $(git ls-files '*.cpp' '*.h' '*.c')
cd "$1" || exit 2
files=$(git ls-files '*.cpp' '*.h' '*.c')
bad=$("$2" --dry-run $files 2>&1 | grep -o '^[^:]*\.[ch]p*:' | sort -u | tr -d ':')
[ -z "$bad" ] && exit 0
for f in $bad; do echo "$f: not laid out as .clang-format says" >&2; done
exit 1
