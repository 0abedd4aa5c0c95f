#!/usr/bin/env bash
# Every scene as the window draws it, through the GPU (SDL's OpenGL renderer on Mesa's
# llvmpipe under Xvfb) and through the software drawing, against the headless capture of the
# same frames; then after a resize and a lost device (all_scenes.lvs).
#   gpu_parity.sh GAME SHOT_DIFF
# Exit 77 (skipped) only when there is no Xvfb or no OpenGL to draw with.
set -euo pipefail
game="$1" diff="$2"
here="$(cd "$(dirname "$0")" && pwd)"
command -v xvfb-run >/dev/null ||
    { echo "SKIPPED: no xvfb-run (scripts/install-deps installs xvfb)"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
run() { # mode, game options...
    local mode="$1"
    shift
    mkdir -p "$work/$mode"
    (cd "$work/$mode" && "$@" --data-dir "$work/$mode/data" --script "$here/all_scenes.lvs" \
        > out 2> err) || { echo "$mode run failed:"; cat "$work/$mode/out" "$work/$mode/err"; return 1; }
}
xvfb() { xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" "$@"; }
run headless "$game" --headless &
h=$!
run gpu xvfb "$game" --renderer gpu &
g=$!
run software xvfb "$game" --renderer software &
s=$!
fail=0
wait $h || fail=1
wait $g || fail=1
wait $s || fail=1
[ $fail = 0 ] || exit 1
# The game's own lines go to the run's log, not the terminal.
if ! grep -q "RENDER: drawing with the GPU" "$work/gpu/data/last-run.log"; then
    grep -h "RENDER:" "$work/gpu/data/last-run.log" || true
    echo "SKIPPED: no OpenGL under Xvfb (scripts/install-deps installs Mesa's libgl1-mesa-dri)"
    exit 77
fi
# The tolerance: GL places a quad at its exact fractional position and filters the scaled
# raster bilinearly with straight alpha, where the software drawing rounds each copy to whole
# pixels and filters premultiplied pixels, so edges move by up to a pixel and blend a little
# differently (shot_diff accepts a value within its neighbours' range); rounding of the two
# blend equations differs by a few levels. 16 levels beyond that, on at most 0.1 % of pixels
# (about 900 at 1280x720, less than a 30-pixel coin), lets those through while a sprite that
# is missing, misplaced or wrongly tinted is caught. Measured: 0.06 % at most, in the final
# scene's many outlined clothes.
for mode in gpu software; do
    for shot in "$work/headless/shots/"*.png; do
        name="$(basename "$shot")"
        "$diff" "$shot" "$work/$mode/shots/$name" 16 0.1 "$work/$mode/diff-$name" ||
            { echo "$mode: $name differs from the headless capture"; fail=1; }
    done
done
exit $fail
