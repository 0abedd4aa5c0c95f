#!/usr/bin/env bash
# Runs one driver script headless in a fresh data folder: run-one.sh GAME SCRIPT
# A script may ask for more options on a first line "# args: ..." (for example
# "# args: --assets tests/data/driver --seed 7"); folders and files there are relative to the
# repository root.
set -euo pipefail
game="$1"
script="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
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
exec "$game" --headless --data-dir "$data" "${extra[@]}" --script "$script"
