#!/usr/bin/env bash
# Runs one driver script headless in a fresh data folder: run-one.sh GAME SCRIPT
set -euo pipefail
game="$1"
script="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
exec "$game" --headless --data-dir "$data" --script "$script"
