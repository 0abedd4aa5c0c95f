#!/usr/bin/env bash
# Plays a game installed below ROOT with prefix PREFIX (a staging prefix: ROOT empty) as a player
# would have it: started by its menu entry's Exec line in a window under Xvfb, with no option,
# its data and log in the per-user folder; and headless with a driver script. The terminal stays
# quiet unless asked, and nothing is written into the install folder.
#   play_installed.sh ROOT PREFIX VERSION
set -euo pipefail
root="$1"
prefix="$2"
version="$3"
here="$(cd "$(dirname "$0")" && pwd)"
installed="$root$prefix"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
    if [[ -n "$xvfb_pid" ]]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "play_installed: $*" >&2
    exit 1
}
snapshot() { (cd "$installed" && find . -printf '%p %s %T@\n' | sort); }
before="$(snapshot)"

# Nothing of the source or build tree: a home of its own, run from an unrelated folder.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" SDL_AUDIODRIVER=dummy
# A sanitizer build lists the leak suppressions it used on the terminal; a leak still fails.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
mkdir -p "$HOME"
cd "$work"
desktop="$installed/share/applications/org.lathervale.Lathervale.desktop"
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
[[ -n "$exec_line" ]] || fail "no Exec line in $desktop"
read -r -a command <<<"$exec_line"
export PATH="$installed/games:$PATH"
game="$(command -v "${command[0]}")"
[[ "$game" == "$installed/games/lathervale" ]] || fail "Exec runs '$game', not the installed game"

[[ "$("$game" --version)" == "lathervale $version" ]] || fail "--version: $("$game" --version)"

# Headless, with a driver script: the script's lines on stdout, nothing of the log on stderr.
"$game" --headless --script "$here/installed_play.lvs" >out 2>err ||
    { cat out err; fail "the driver script failed"; }
[[ "$(tail -n 1 out)" == "2 passed, 0 failed" ]] || { cat out; fail "unexpected tally"; }
[[ ! -s err ]] || { cat err; fail "the terminal shows log lines without --verbose"; }
"$game" --headless --verbose --script "$here/installed_play.lvs" >out 2>err || fail "--verbose run"
grep -q '\[log\] SCENE: loaded 0' err || { cat err; fail "--verbose does not show the log"; }
echo '{"log": {"verbose": true}}' >verbose.json
"$game" --headless --config verbose.json --script "$here/installed_play.lvs" >out 2>err ||
    fail "log.verbose run"
grep -q '\[log\] SCENE: loaded 0' err || { cat err; fail "log.verbose does not show the log"; }

# In a window, as the menu starts it: the start scene on the screen, the log in the per-user
# folder.
mkdir -p "$work/fb"
# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -fbdir "$work/fb" 3>"$work/display" \
    >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [[ -s "$work/display" ]] && break; sleep 0.05; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
display=":$(head -n 1 "$work/display")"
log="$XDG_DATA_HOME/Lathervale/last-run.log"
DISPLAY="$display" "${command[@]}" >window.out 2>window.err &
game_pid=$!
for _ in $(seq 200); do
    grep -qs "SCENE: loaded 0 'Start'" "$log" && break
    sleep 0.1
done
grep -qs "SCENE: loaded 0 'Start'" "$log" || { kill "$game_pid"; fail "no start scene in $log"; }
sleep 1.5 # its first frames
lit="$(python3 "$here/xwd_shot.py" "$work/fb/Xvfb_screen0" ${LV_SHOT:+"$LV_SHOT"})"
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
[[ $status == 0 ]] || fail "the game ended with $status when its window was closed"
awk -v l="$lit" 'BEGIN { exit !(l > 0.9) }' || fail "the window shows little (lit share $lit)"
[[ ! -s window.out && ! -s window.err ]] || { cat window.out window.err; fail "terminal not quiet"; }
grep -q "RENDER: drawing in software" "$log" || fail "the log does not say how it draws"
[[ -f "$XDG_DATA_HOME/Lathervale/settings.db" ]] || fail "no settings in the user's folder"
[[ "$(snapshot)" == "$before" ]] || fail "the game wrote into its install folder"
echo "play_installed: $game played from $installed (window and script), data in $XDG_DATA_HOME"
