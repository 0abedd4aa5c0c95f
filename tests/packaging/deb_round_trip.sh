#!/usr/bin/env bash
# The Debian package from install to removal: lintian finds no error in it; installed into an
# empty root folder with dpkg it plays (play_installed.sh); purged, it leaves nothing behind.
# The root has no libraries of its own, so the game runs on this machine's (installed with
# --force-depends for that reason alone); its font dependency is copied in.
#   deb_round_trip.sh PACKAGE.deb
set -euo pipefail
deb="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
fail() {
    echo "deb_round_trip: $*" >&2
    exit 1
}
name="$(dpkg-deb --field "$deb" Package)"
version="$(dpkg-deb --field "$deb" Version)"

# Errors fail; warnings are shown (README, "Installing", says which remain and why).
root="$(mktemp -d)"
trap 'rm -rf "$root" "$root.log"' EXIT
status=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$root.log" 2>&1 || status=$?
grep -v "^running with root privileges" "$root.log" || true
[[ $status == 0 ]] || fail "lintian found errors (above)"
admin="$root/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates" "$admin/triggers"
: >"$admin/status"
: >"$admin/available"
# The one dependency that is a file rather than a library: the font the package links to.
font=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
if dpkg-deb --field "$deb" Depends | grep -q fonts-dejavu-core; then
    mkdir -p "$root$(dirname "$font")"
    cp "$font" "$root$font"
fi
tree() { (cd "$root" && find . -path ./var/lib/dpkg -prune -o -print | sort); }
empty="$(tree)"
dpkg=(dpkg --root="$root" --log=/dev/null --force-not-root --force-script-chrootless)
"${dpkg[@]}" --force-depends --install "$deb" >"$root.log" 2>&1 ||
    { cat "$root.log"; fail "dpkg could not install $deb"; }
[[ -x "$root/usr/games/lathervale" ]] || fail "no /usr/games/lathervale in the root"
"$here/play_installed.sh" "$root" /usr "${version%%-*}"
"${dpkg[@]}" --purge "$name" >"$root.log" 2>&1 ||
    { cat "$root.log"; fail "dpkg could not remove $name"; }
left="$(diff <(echo "$empty") <(tree) || true)"
[[ -z "$left" ]] || { echo "$left"; fail "removing the package left files behind (above)"; }
echo "deb_round_trip: $name $version installed, played and removed without a trace"
