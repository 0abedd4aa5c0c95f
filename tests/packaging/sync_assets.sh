#!/usr/bin/env bash
# The build's copy of the assets follows the source folder: new and changed files are copied,
# files gone from the source are removed from the copy.
#   sync_assets.sh SYNC_SCRIPT
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sync() { cmake -DSRC="$work/src" -DDST="$work/dst" -P "$1"; }
mkdir -p "$work/src/scenes" "$work/src/fonts"
echo '[]' >"$work/src/scenes/build.json"
echo 'a' >"$work/src/fonts/a.txt"
sync "$1" # into a folder that is not there yet
diff -r "$work/src" "$work/dst"
echo 'changed' >"$work/src/fonts/a.txt"
rm "$work/src/scenes/build.json"
mkdir -p "$work/src/sprites/new"
echo 'b' >"$work/src/sprites/new/b.svg"
sync "$1"
diff -r "$work/src" "$work/dst" -x scenes
[[ ! -e "$work/dst/scenes/build.json" ]] || { echo "a removed file stayed in the copy"; exit 1; }
