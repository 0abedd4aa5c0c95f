#!/usr/bin/env bash
# The Debian package as a family gets it, on this machine: installed with apt, started by its
# menu entry's Exec line in a window under Xvfb and played with the mouse (xdotool) to the wash:
# the start screen and the privacy prompt tapped through, the parents' gate answered wrong, then
# right (its sum read off the screen by tesseract) and the parents' corner opened; in the wash a
# cloth dragged into its basket, one dropped on a wrong basket and one let go halfway. Then the
# package is purged and nothing of it is left. The player's own folder stays: it is theirs.
# Screenshots of each step go to SHOTS (default: a new folder, named at the end).
# Needs root (apt); not part of ctest (docs/packaging: README, "Installing").
#   deb_play.sh PACKAGE.deb [SHOTS]
set -euo pipefail
deb="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
shots="${2:-$(mktemp -d /tmp/lathervale-shots.XXXXXX)}"
mkdir -p "$shots"
shots="$(realpath "$shots")"
fail() {
    echo "deb_play: $*" >&2
    exit 1
}
[[ "$(id -u)" == 0 ]] || fail "run as root: the package is installed and purged with apt"
name="$(dpkg-deb --field "$deb" Package)"
if dpkg-query -W -f='${Status}' "$name" 2>/dev/null | grep -q "ok installed"; then
    fail "$name is installed already; this run would purge it"
fi
for tool in xdotool Xvfb tesseract; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
installed=""
log=""
cleanup() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    if [[ -n "$installed" ]]; then
        cp "$log" "$shots/last-run.log" 2>/dev/null || true
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "$name" >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap "exit 1" INT TERM

echo "deb_play: installing $deb"
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt could not install $deb"; }
installed=1
dpkg -L "$name" | sort >"$work/files"
while read -r f; do [[ -e "$f" ]] || fail "dpkg lists $f, which is not there"; done <"$work/files"
cp "$work/files" "$shots/installed-files.txt"
echo "deb_play: $(wc -l <"$work/files") paths installed (dpkg -L: installed-files.txt)"

# A player of their own: a fresh home, the session's usual PATH (with /usr/games).
export HOME="$work/home" SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME XDG_CONFIG_HOME
export PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
mkdir -p "$HOME"
cd "$HOME"
data="$HOME/.local/share/Lathervale"
log="$data/last-run.log"

# Where each control is: printed by the installed game itself, headless, in design pixels.
lathervale --headless --data-dir "$work/probe" --script "$here/deb_play_probe.lvs" >"$work/probe.out" ||
    { cat "$work/probe.out"; fail "the probe script failed"; }
declare -A at
while read -r key _ value; do at[$key]="$value"; done < <(grep '\.screen\.[xy] = ' "$work/probe.out")

mkdir -p "$work/fb"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -fbdir "$work/fb" 3>"$work/display" \
    >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do [[ -s "$work/display" ]] && break; sleep 0.05; done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

desktop=/usr/share/applications/org.lathervale.Lathervale.desktop
exec_line="$(sed -n 's/^Exec=//p' "$desktop")"
[[ -n "$exec_line" ]] || fail "no Exec line in $desktop"
echo "deb_play: starting '$exec_line' from $desktop on $DISPLAY"
read -r -a command <<<"$exec_line"
"${command[@]}" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!

wait_log() { # PATTERN SECONDS
    for _ in $(seq $(($2 * 10))); do
        grep -qs "$1" "$log" && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended (waiting for '$1')"
        sleep 0.1
    done
    fail "'$1' not in $log within $2 s"
}
wait_log "SCENE: loaded 0 'Start'" 30
for _ in $(seq 100); do
    window="$(xdotool search --name '^Lathervale$' 2>/dev/null | head -n 1)" && [[ -n "$window" ]] && break
    sleep 0.1
done
[[ -n "$window" ]] || fail "no window named Lathervale"
# The design frame (1280x720) as the window letterboxes it.
eval "$(xdotool getwindowgeometry --shell "$window")"
read -r scale ox oy < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    s = (w / 1280 < h / 720) ? w / 1280 : h / 720
    printf "%f %f %f\n", s, (w - 1280 * s) / 2, (h - 720 * s) / 2 }')
px() { # OBJ: the window pixel of its place on screen
    local x="${at[$1.screen.x]:?no position for $1}" y="${at[$1.screen.y]:?no position for $1}"
    awk -v x="$x" -v y="$y" -v s="$scale" -v ox="$ox" -v oy="$oy" -v wx="$X" -v wy="$Y" \
        'BEGIN { printf "%d %d\n", wx + ox + x * s, wy + oy + (720 - y) * s }'
}
n=0
shot() { # NAME
    n=$((n + 1))
    sleep 0.4 # the frames after the last input
    python3 "$here/xwd_shot.py" "$work/fb/Xvfb_screen0" "$shots/$(printf %02d "$n")-$1.png" >/dev/null
}
tap() { # OBJ
    read -r x y < <(px "$1")
    xdotool mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.1 mouseup 1
}
# A child's drag: press, move in small steps over about half a second, let go at the end or at
# FRACTION of the way (a screenshot NAME just before letting go).
drag() { # FROM TO [FRACTION [NAME]]
    local x0 y0 x1 y1 last i steps=24
    read -r x0 y0 < <(px "$1")
    read -r x1 y1 < <(px "$2")
    last=$(awk -v f="${3:-1}" -v n=$steps 'BEGIN { printf "%d", f * n }')
    xdotool mousemove "$x0" "$y0" sleep 0.1 mousedown 1 sleep 0.1
    for i in $(seq "$last"); do
        xdotool mousemove $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps)) sleep 0.03
    done
    sleep 0.2
    if [[ -n "${4:-}" ]]; then shot "$4"; fi
    xdotool mouseup 1
}
stored() { # KEY: its stored whole number (empty when unset)
    python3 - "$data/settings.db" "$1" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True, timeout=5)
row = db.execute("SELECT int_value FROM settings WHERE key = ?", (sys.argv[2],)).fetchone()
print("" if row is None else row[0])
EOF
}
until_stored() { # KEY VALUE SECONDS
    for _ in $(seq $(($3 * 10))); do
        [[ "$(stored "$1" 2>/dev/null)" == "$2" ]] && return 0
        sleep 0.1
    done
    fail "$1 is '$(stored "$1")', not $2, after $3 s"
}

read_gate() { # waits until the gate's question is on the screen; sets $question
    question=""
    for _ in $(seq 20); do
        sleep 0.5
        python3 "$here/xwd_shot.py" "$work/fb/Xvfb_screen0" "$work/gate.png" >/dev/null
        question="$(tesseract "$work/gate.png" - 2>/dev/null |
            grep -io 'what is .*plus [a-z-]*' | head -n 1)" || true
        [[ -n "$question" ]] && return 0
    done
    fail "no gate question on the screen"
}

# The start screen: a child taps until the home screen comes.
shot start
for _ in $(seq 30); do
    grep -qs "SCENE: loaded 1 " "$log" && break
    tap LoadingHandeler
    sleep 0.5
done
wait_log "SCENE: loaded 1 " 5
sleep 3 # the privacy prompt slides in
shot privacy-prompt
for _ in $(seq 20); do
    [[ "$(stored PrivacyPolicy)" == 1 ]] && break
    tap MainMenu/PrivacyPanel/AcceptBtn
    sleep 0.5
done
until_stored PrivacyPolicy 1 1
sleep 1
shot home

# The settings pop-up, its "Parents" button and the gate: a wrong answer keeps the corner shut.
tap setting
sleep 1.5
shot settings
tap ParentsButton
read_gate
shot gate
tap ParentalGate/Keypad/Key0
tap ParentalGate/Keypad/Key0
wait_log "PARENTAL GATE: not passed" 3
shot gate-wrong-answer
grep -q "PARENTAL GATE: passed" "$log" && fail "a wrong answer opened the gate"
# A grown-up reads the sum and types it.
tap ParentsButton
read_gate
shot gate-again
answer="$(python3 "$here/words_sum.py" "$question")" || fail "cannot read the gate's question '$question'"
echo "deb_play: the gate asks '$question': $answer"
for ((i = 0; i < ${#answer}; i++)); do tap "ParentalGate/Keypad/Key${answer:i:1}"; done
wait_log "PARENTAL GATE: passed" 3
sleep 0.5
shot parents-corner
tap ParentsCorner/CloseBtn
sleep 0.5
tap SetCloseBtn
sleep 1.5

# The wash: a cloth into its basket earns a coin; a wrong basket and an early let-go earn none.
tap playbtn
wait_log "SCENE: loaded 3 " 10
sleep 6 # the mother walks in
shot wash
coins="$(stored TotalCoin)"
drag cloth_white_vest coll1
until_stored TotalCoin $((${coins:-0} + 1)) 5
shot wash-sorted-one
# Straight down onto the toys' basket, the colourful clothes' basket never touched on the way.
drag cloth_purple_hoodie coll3 1 wash-over-wrong-basket
sleep 1.5
shot wash-wrong-basket-let-go
drag cloth_teddy_bear coll3 0.15
sleep 1.5
shot wash-let-go-early
[[ "$(stored TotalCoin)" == $((${coins:-0} + 1)) ]] ||
    fail "a wrong basket or an early let-go changed the coins to $(stored TotalCoin)"
# The teddy bear goes in after all.
drag cloth_teddy_bear coll3
until_stored TotalCoin $((${coins:-0} + 2)) 5
shot wash-sorted-two

kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=""
[[ $status == 0 ]] || fail "the game ended with $status when its window was closed"
[[ ! -s "$work/game.out" && ! -s "$work/game.err" ]] ||
    { cat "$work/game.out" "$work/game.err"; fail "the terminal was not quiet"; }

cp "$log" "$shots/last-run.log"
echo "deb_play: purging $name"
installed=""
log=""
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "$name" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log"; fail "apt could not purge $name"; }
left=()
while read -r f; do
    # Folders that other packages share (/usr/share/applications, ...) stay.
    if [[ -e "$f" || -L "$f" ]] && [[ ! -d "$f" || "$f" == *lathervale* ]]; then left+=("$f"); fi
done <"$work/files"
if [[ -e /etc/lathervale ]]; then left+=(/etc/lathervale); fi
if dpkg-query -W "$name" >/dev/null 2>&1; then left+=("dpkg still knows $name"); fi
[[ ${#left[@]} == 0 ]] || { printf '%s\n' "${left[@]}"; fail "purging left the above behind"; }
[[ -f "$data/settings.db" ]] || fail "the player's data folder went with the package"
echo "deb_play: installed, played with the mouse and purged without a trace;" \
    "the player's own folder outlived the purge (then went with this run's home); screenshots in $shots"
