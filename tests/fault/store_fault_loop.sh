#!/usr/bin/env bash
# The settings store under faults, over a whole session of play: the game is killed (-9) at
# every write it makes to the store in turn, and each killed store is then launched on a full
# disk with its -shm, and again without it. Every launch must show the coins last committed
# (what SQLite's own recovery reads from a copy of the killed files), leave the files as they
# were and set nothing aside; a normal launch afterwards must show the same coins.
#   tests/fault/store_fault_loop.sh [GAME] [SCRIPT] [JOBS] [STEP]
# GAME defaults to build/debug/lathervale, SCRIPT to the whole-chain e2e script; STEP > 1 tries
# every STEP-th kill point only, for a quick look. Prints one
# line per kill point and the figures at the end; exits 1 when any launch got it wrong.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
game="$(realpath "${1:-$root/build/debug/lathervale}")"
script="$(realpath "${2:-$root/tests/e2e/chain/whole_chain.lvs}")"
jobs="${3:-4}"
step="${4:-1}"
work="$(mktemp -d /tmp/lv-fault-loop-XXXXXX)"
trap 'rm -rf "$work"' EXIT
command -v sqlite3 >/dev/null || { echo "sqlite3 (Debian package sqlite3) is needed" >&2; exit 2; }

cc -O1 -shared -fPIC -o "$work/store_faults.so" "$root/tests/fault/store_faults.c" -ldl || exit 2
printf 'start 0\nwait 1\nprint pref.TotalCoin\n' >"$work/look.lvs"

args=(--assets "$root/assets")
first="$(head -n 1 "$script")"
if [[ "$first" =~ ^#[[:space:]]*args:(.*)$ ]]; then
    read -r -a words <<<"${BASH_REMATCH[1]}"
    next_is_path=0
    for w in "${words[@]}"; do
        if [[ $next_is_path == 1 && "$w" != /* ]]; then w="$root/$w"; fi
        next_is_path=0
        case "$w" in --assets | --config) next_is_path=1 ;; esac
        args+=("$w")
    done
fi
export root game script work
export args_line="${args[*]-}"

# The whole session once, counting its store writes.
mkdir -p "$work/count"
LV_FAULT_DIR="$work/count" LV_FAULT_COUNT="$work/count.n" LD_PRELOAD="$work/store_faults.so" \
    "$game" --headless --script "$script" --data-dir "$work/count" $args_line >"$work/count.out" 2>&1
total="$(cat "$work/count.n" 2>/dev/null || echo 0)"
[[ "$total" -gt 0 ]] || { echo "the session made no store write:" >&2; tail "$work/count.out" >&2; exit 2; }
echo "session: $total store writes ($(tail -n 1 "$work/count.out"))"

# One kill point: prints "n truth withShm withoutShm normal problems".
one() {
    local n="$1"
    local d="$work/k$n"
    mkdir -p "$d/data"
    LV_FAULT_DIR="$d/data" LV_FAULT_KILL_AT="$n" LD_PRELOAD="$work/store_faults.so" \
        "$game" --headless --script "$script" --data-dir "$d/data" $args_line >"$d/kill.out" 2>&1
    local problems=""
    mkdir -p "$d/killed" && cp -p "$d/data"/settings.db* "$d/killed/" 2>/dev/null
    # The truth: SQLite's own recovery on a copy.
    mkdir -p "$d/truth" && cp -p "$d/killed"/settings.db* "$d/truth/" 2>/dev/null
    local truth
    # A store killed before its table was made holds no coins.
    truth="$(sqlite3 "$d/truth/settings.db" "SELECT coalesce((SELECT int_value FROM settings WHERE key='TotalCoin'), 0)" 2>/dev/null)"
    truth="${truth:-0}"
    local seen=()
    for shm in with without; do
        rm -rf "$d/full" && mkdir -p "$d/full" && cp -p "$d/killed"/settings.db* "$d/full/" 2>/dev/null
        [[ $shm == without ]] && rm -f "$d/full/settings.db-shm"
        local before after kept=()
        for f in settings.db settings.db-wal; do [[ -e "$d/full/$f" ]] && kept+=("$f"); done
        before="$( ((${#kept[@]})) && cd "$d/full" && md5sum "${kept[@]}" 2>/dev/null)"
        LV_FAULT_DIR="$d/full" LV_FAULT_FULL=1 LD_PRELOAD="$work/store_faults.so" \
            "$game" --headless --script "$work/look.lvs" --data-dir "$d/full" $args_line >"$d/full-$shm.out" 2>&1
        after="$( ((${#kept[@]})) && cd "$d/full" && md5sum "${kept[@]}" 2>/dev/null)"
        local coins
        coins="$(sed -n 's/^pref.TotalCoin = //p' "$d/full-$shm.out" | tail -n 1)"
        seen+=("${coins:-none}")
        [[ "${coins:-none}" == "$truth" ]] || problems+=" $shm-shm:coins"
        [[ "$before" == "$after" ]] || problems+=" $shm-shm:changed"
        ls "$d/full" | grep -q corrupt && problems+=" $shm-shm:set-aside"
    done
    # Afterwards, with room on the disk again.
    "$game" --headless --script "$work/look.lvs" --data-dir "$d/killed" $args_line >"$d/normal.out" 2>&1
    local normal
    normal="$(sed -n 's/^pref.TotalCoin = //p' "$d/normal.out" | tail -n 1)"
    [[ "${normal:-none}" == "$truth" ]] || problems+=" normal:coins"
    ls "$d/killed" | grep -q corrupt && problems+=" normal:set-aside"
    echo "$n $truth ${seen[0]} ${seen[1]} ${normal:-none}${problems:+ FAULT$problems}"
    [[ -z "$problems" ]] && rm -rf "$d"
}
export -f one

# The shell's "Killed" notices are expected: stderr is quiet, the results say what happened.
seq 1 "$step" "$total" | xargs -P "$jobs" -I{} bash -c 'one {} 2>/dev/null' | sort -n >"$work/results"
cat "$work/results"
faults="$(grep -c FAULT "$work/results")"
distinct="$(awk '{print $2}' "$work/results" | sort -u | tr '\n' ' ')"
tried="$(wc -l <"$work/results")"
echo "kill points: $tried of $total; launches on a full disk: $((2 * tried)) (with and without the -shm)" \
     "and $tried normal ones; committed totals seen: $distinct"
echo "kill points with a fault: $faults"
[[ "$faults" == 0 ]]
