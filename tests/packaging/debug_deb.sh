#!/usr/bin/env bash
# The Debian package packed from this build by its CPack configuration, then taken through
# deb_round_trip.sh (scripts/package does the same from a release build).
#   debug_deb.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
cpack --config "$1/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log"; exit 1; }
"$here/deb_round_trip.sh" "$out"/*.deb
