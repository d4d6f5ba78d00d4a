#!/bin/bash
# Installs the game into a temporary prefix and checks what the desktop reads
# of it: the desktop entry and the AppStream metainfo pass their validators
# without an error, warning or info, the metainfo carries the project's version, and the icon
# is there in every theme size, on a transparent ground.
# Usage: installed-metadata.sh CMAKE BUILD_DIR APP_ID VERSION
set -u
CMAKE=$1
BUILD=$2
APP_ID=$3
VERSION=$4

PREFIX=$(mktemp -d)
trap 'rm -rf "$PREFIX"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The game component alone leaves build/install_manifest.txt as it was.
"$CMAKE" --install "$BUILD" --component game --prefix "$PREFIX" >/dev/null || { echo "FAIL: the install failed" >&2; exit 1; }

entry="$PREFIX/share/applications/$APP_ID.desktop"
remarks=$(desktop-file-validate "$entry" 2>&1) && [ -z "$remarks" ] ||
    fail "desktop-file-validate: ${remarks:-the entry is missing}"

metainfo="$PREFIX/share/metainfo/$APP_ID.metainfo.xml"
# Errors and warnings fail the validator; infos are remarks too.
remarks=$(appstreamcli validate --no-net "$metainfo" 2>&1)
[ $? -eq 0 ] && ! grep -q '^[EWI]:' <<<"$remarks" || fail "appstreamcli validate: $remarks"
grep -q "<release version=\"$VERSION\"" "$metainfo" || fail "the metainfo does not name version $VERSION"

for size in 48 64 128 256; do
    icon="$PREFIX/share/icons/hicolor/${size}x$size/apps/$APP_ID.png"
    found=$(identify -format '%wx%h %[fx:p{0,0}.a]' "$icon" 2>/dev/null)
    [ "$found" = "${size}x$size 0" ] || fail "icon $size: '$found', not ${size}x$size with a transparent corner"
done

[ "$failures" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
