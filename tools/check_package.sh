#!/bin/bash
# tools/check_package.sh BUILD_DIR: makes the Debian package from the main
# build folder (configured for the local world's game port), checks its files
# with desktop-file-validate, appstreamcli and lintian, then installs it with
# apt-get, starts the installed client as its desktop entry does against the
# local world under Xvfb, and removes the package again. Installing needs root
# or sudo without a password; without them that step is skipped with a message.
set -euo pipefail
source "$(dirname "$0")/common.sh"

BUILD="$(realpath "${1:?usage: $0 BUILD_DIR}")"
say() { echo "check_package: $*"; }

rm -f "$BUILD"/package/*.deb
(cd "$BUILD" && cpack -G DEB)
DEB=$(ls "$BUILD"/package/tarn-hollow_*.deb)
dpkg-deb --info "$DEB"

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
dpkg-deb -x "$DEB" "$WORK/root"
desktop-file-validate "$WORK"/root/usr/share/applications/*.desktop
appstreamcli validate --no-net "$WORK"/root/usr/share/metainfo/*.metainfo.xml
# Errors fail the check; warnings are shown.
lintian --fail-on error "$DEB"
say "desktop entry, AppStream metadata and package pass their checks."

SUDO=()
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
        SUDO=(sudo -n)
    else
        say "SKIPPED installing the package: it needs root or sudo without a password."
        exit 0
    fi
fi
if dpkg-query -W -f='${Status}' tarn-hollow 2>/dev/null | grep -q "install ok installed"; then
    say "SKIPPED installing the package: tarn-hollow is already installed on this machine" \
        "and this check would remove it."
    exit 0
fi

apt_get() {
    "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get -qy -o DPkg::Lock::Timeout=120 --no-install-recommends "$@"
}
trap 'apt_get purge tarn-hollow >/dev/null 2>&1 || true; rm -rf "$WORK"' EXIT
apt_get install "$DEB"
dpkg -L tarn-hollow > "$WORK/files"

GAME_PORT=$(sed -n 's/^TH_GAME_PORT:[A-Z]*=//p' "$BUILD/CMakeCache.txt")
(cd "$TH_ROOT/tests/package" &&
    TH_GAME_PORT="$GAME_PORT" TH_X_CLOSE="$BUILD/tests/e2e/x_close" GDK_BACKEND=x11 \
    xvfb-run -a -s "-screen 0 1280x1024x24" /usr/bin/python3 -B -m unittest -v test_installed)

apt_get purge tarn-hollow
left=0
while read -r path; do
    if [ -f "$path" ] || [ -L "$path" ]; then
        say "left behind after removal: $path"
        left=1
    fi
done < "$WORK/files"
[ "$left" -eq 0 ]
say "the package installs, runs and removes cleanly."
