#!/usr/bin/env bash
# The game in a real X window (Xvfb, which has no GPU): it must say it draws in software, play
# the script with every check holding, and capture the same screenshot as a headless run.
#   in_xvfb.sh GAME
set -euo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/window" "$work/headless"
export SDL_AUDIODRIVER=dummy
(cd "$work/window" &&
    xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" \
        "$game" --data-dir "$work/window/data" --script "$here/wash_glimpse.lvs" \
        > out 2> err) || { cat "$work/window/out" "$work/window/err"; exit 1; }
(cd "$work/headless" &&
    "$game" --headless --data-dir "$work/headless/data" --script "$here/wash_glimpse.lvs" \
        > out 2> err) || { cat "$work/headless/out" "$work/headless/err"; exit 1; }
fail=0
grep -q "RENDER: drawing in software (the display has no GPU)" "$work/window/data/last-run.log" ||
    { echo "the window did not choose software drawing"; fail=1; }
for mode in window headless; do
    tail -n 1 "$work/$mode/out" | grep -q "^2 passed, 0 failed$" ||
        { echo "$mode run:"; cat "$work/$mode/out"; fail=1; }
done
cmp -s "$work/window/shot.png" "$work/headless/shot.png" ||
    { echo "the window run's screenshot differs from the headless one"; fail=1; }
exit $fail
