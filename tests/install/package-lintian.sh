#!/bin/bash
# Checks the Debian package with lintian, which must report no error and no
# warning, and checks that its changelog's latest entry names the package's
# version.
# Usage: package-lintian.sh PACKAGE
set -u
PACKAGE=$1
[ -f "$PACKAGE" ] || { echo "FAIL: no package $PACKAGE" >&2; exit 1; }
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

report=$(lintian --fail-on error,warning --display-level '>=warning' "$PACKAGE" 2>&1) ||
    fail "lintian: $report"

changelog=$(mktemp)
trap 'rm -f "$changelog"' EXIT
dpkg-deb --fsys-tarfile "$PACKAGE" | tar -xOf - ./usr/share/doc/zumonappa/changelog.Debian.gz | gzip -dc >"$changelog"
logged=$(dpkg-parsechangelog -l "$changelog" -S Version 2>&1)
packaged=$(dpkg-deb -f "$PACKAGE" Version)
[ "$logged" = "$packaged" ] || fail "the changelog's latest entry is $logged, the package's version $packaged"

[ "$failures" -eq 0 ] || exit 1
echo "1 passed, 0 failed"
