#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a desktop needs:
# the program, a valid menu entry, valid AppStream metainfo, the icons.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

id=org.nubirao.Nubirao
failures=0
passes=0
expect() { # expect DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@" >"$prefix.out" 2>&1; then
        passes=$((passes + 1))
    else
        echo "FAIL: $what"
        cat "$prefix.out"
        failures=$((failures + 1))
    fi
}

expect "the program is installed" test -x "$prefix/bin/nubirao"
expect "the desktop entry is valid" desktop-file-validate "$prefix/share/applications/$id.desktop"
# appstreamcli fails on warnings as well as on errors. The program has no web
# page, and AppStream 1.0 (Debian 13; 0.16 does not check it) warns that the
# homepage address is missing: that one warning is let through, rather than
# an address that does not exist. Any other warning or error fails.
valid_metainfo() { # valid_metainfo FILE
    local report status=0
    report=$(appstreamcli validate --no-net "$1" 2>&1) || status=$?
    echo "$report"
    [ "$status" -eq 0 ] && return 0
    [ "$(grep -E '^[EW]: ' <<<"$report")" == "W: $id:~: url-homepage-missing" ]
}
expect "the metainfo is valid" valid_metainfo "$prefix/share/metainfo/$id.metainfo.xml"
expect "the entry has a Japanese name" grep -qx 'Name\[ja\]=ヌビラオ' "$prefix/share/applications/$id.desktop"
expect "the entry has a Japanese comment" grep -q '^Comment\[ja\]=.*一次関数' "$prefix/share/applications/$id.desktop"
expect "the entry is filed under Education and Math" \
    grep -qx 'Categories=Education;Math;' "$prefix/share/applications/$id.desktop"
expect "the entry starts the installed program" grep -qx 'Exec=nubirao' "$prefix/share/applications/$id.desktop"
for size in 32 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    expect "a ${size}x${size} icon" bash -c "file '$icon' | grep -q 'PNG image data, $size x $size'"
done
expect "the 32x32 icon has 256 colours" \
    bash -c "file '$prefix/share/icons/hicolor/32x32/apps/$id.png' | grep -q 'colormap'"
rm -f "$prefix.out"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
