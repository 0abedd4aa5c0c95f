#!/usr/bin/env bash
# The debug build installed into a staging prefix: exactly the expected tree, and the game
# played from it (play_installed.sh); the build folder's game moved elsewhere still runs, and
# without its assets says where it looked; --help names every option the game takes.
#   installed_game.sh BUILD_DIR GAME SOURCE_DIR VERSION
set -euo pipefail
build="$1"
game="$2"
source="$3"
version="$4"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "installed_game: $*" >&2
    exit 1
}
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$prefix" && find . -path ./share/lathervale -prune -o -print | sort) >"$work/tree"
diff -u "$here/installed-tree.txt" "$work/tree" || fail "the installed tree differs (above)"
diff -r -x '*.md' -x locale "$source/assets" "$prefix/share/lathervale" ||
    fail "share/lathervale is not the game's assets"
diff -r "$build/assets/locale" "$prefix/share/lathervale/locale" ||
    fail "share/lathervale/locale is not the build's compiled catalogues"
"$here/play_installed.sh" "" "$prefix" "$version"

# A build folder's game, moved without the source or the build tree.
mkdir -p "$work/moved/elsewhere"
cp "$game" "$work/moved/elsewhere/"
status=0
(cd "$work" && moved/elsewhere/lathervale --headless --dump 0 >out 2>err) || status=$?
[[ $status == 1 ]] || fail "with no asset folder the game ended with $status"
for looked in "$work/moved/elsewhere/assets" "$work/moved/share/lathervale"; do
    grep -qF "$looked" "$work/err" || { cat "$work/err"; fail "the error does not name $looked"; }
done
cp -R "$(dirname "$game")/assets" "$work/moved/elsewhere/"
(cd "$work" && moved/elsewhere/lathervale --headless --script "$here/installed_play.lvs" >out) ||
    { cat "$work/out"; fail "the moved game does not play"; }

# Every option the game takes has its line in --help.
"$game" --help >"$work/help"
for option in $(grep -oE 'a == "-[-a-z]+"' "$source/src/app/main.cpp" | grep -oE -- '-[-a-z]+'); do
    grep -qE -- "(^|[ ,])$option( |,|$)" "$work/help" || fail "--help does not list $option"
done
echo "installed_game: the staging install and the moved build both play"
