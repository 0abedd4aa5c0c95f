#!/usr/bin/env bash
# Runs one driver script headless in a fresh data folder: run-one.sh GAME SCRIPT [OPTION...]
# (the options go to the game, after the script's own).
# A script may ask for more options on a first line "# args: ..." (for example
# "# args: --assets tests/data/driver --seed 7"); folders and files there are relative to the
# repository root.
# A header line "# serve: DIR" serves DIR's files over HTTP on 127.0.0.1 for the run; every
# "@SERVER@" in the script and in DIR's .json files reads as that server's address
# (http://127.0.0.1:PORT).
set -euo pipefail
game="$1"
script="$2"
shift 2
root="$(cd "$(dirname "$0")/../.." && pwd)"
data="$(mktemp -d)"
server_pid=""
cleanup() {
    if [[ -n "$server_pid" ]]; then kill "$server_pid" 2>/dev/null || true; fi
    rm -rf "$data"
}
trap cleanup EXIT
extra=()
first="$(head -n 1 "$script")"
if [[ "$first" =~ ^#[[:space:]]*args:(.*)$ ]]; then
    read -r -a words <<<"${BASH_REMATCH[1]}"
    expect_path=0
    for w in "${words[@]}"; do
        if [[ $expect_path == 1 && "$w" != /* ]]; then w="$root/$w"; fi
        expect_path=0
        case "$w" in --assets | --config) expect_path=1 ;; esac
        extra+=("$w")
    done
fi
serve="$(sed -n 's/^#[[:space:]]*serve:[[:space:]]*\(.*[^[:space:]]\)[[:space:]]*$/\1/p' "$script" | head -n 1)"
if [[ -n "$serve" ]]; then
    [[ "$serve" == /* ]] || serve="$root/$serve"
    site="$data/site"
    mkdir -p "$site"
    cp -R "$serve/." "$site/"
    : >"$data/server.log" # exists before the background server opens it
    python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$site" >"$data/server.log" 2>&1 &
    server_pid=$!
    port=""
    for _ in $(seq 400); do
        port="$(sed -n 's/.* port \([0-9][0-9]*\) (http.*/\1/p' "$data/server.log" | head -n 1 || true)"
        if [[ -n "$port" ]] && (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then break; fi
        port=""
        sleep 0.05
    done
    [[ -n "$port" ]] || { echo "run-one.sh: the test server did not start" >&2; exit 1; }
    address="http://127.0.0.1:$port"
    find "$site" -name '*.json' -exec sed -i "s|@SERVER@|$address|g" {} +
    sed "s|@SERVER@|$address|g" "$script" >"$data/script.lvs"
    script="$data/script.lvs"
    mkdir -p "$data/game"
    data_dir="$data/game"
else
    data_dir="$data"
fi
status=0
"$game" --headless --data-dir "$data_dir" "${extra[@]}" "$@" --script "$script" || status=$?
if [[ $status != 0 && -n "$serve" ]]; then
    echo "run-one.sh: the test server's log:" >&2
    cat "$data/server.log" >&2
fi
exit $status
