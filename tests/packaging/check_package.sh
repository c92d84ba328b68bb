#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its contents and
# dependencies; as root, also that apt can install it here (simulated).
#   check_package.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(ls "$out"/nubirao_*_*.deb)

failures=0
passes=0
check() { # check DESCRIPTION CONDITION_RESULT
    if [ "$2" -eq 0 ]; then passes=$((passes + 1)); else
        echo "FAIL: $1"
        failures=$((failures + 1))
    fi
}
has() { grep -qx -- "$1" <<<"$contents"; echo $?; }

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/bin/nubirao ./usr/share/applications/org.nubirao.Nubirao.desktop \
    ./usr/share/metainfo/org.nubirao.Nubirao.metainfo.xml \
    ./usr/share/icons/hicolor/32x32/apps/org.nubirao.Nubirao.png \
    ./usr/share/icons/hicolor/256x256/apps/org.nubirao.Nubirao.png \
    ./usr/share/doc/nubirao/copyright ./usr/share/doc/nubirao/changelog.gz \
    ./usr/share/man/man1/nubirao.1.gz ./usr/share/man/ja/man1/nubirao.1.gz; do
    check "the package holds $file" "$(has "$file")"
done
check "nothing outside /usr" "$(grep -qv '^\./usr' <<<"$contents"; [ $? -eq 1 ]; echo $?)"

# Each dependency is one package of the comma-separated list; the library
# packages may carry a suffix of their ABI (Debian 13 renamed libqt6core6 to
# libqt6core6t64 for 64-bit time), so they are matched by pattern.
depends=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | awk '{print $1}')
for dependency in 'libqt6widgets6(t64)?' 'libqt6gui6(t64)?' 'libqt6core6(t64)?' 'libstdc\+\+6' \
    libc6 qt6-qpa-plugins fonts-ipafont-gothic; do
    check "it depends on ${dependency//\\/}" "$(grep -qEx -- "$dependency" <<<"$depends"; echo $?)"
done
# The copyright file gives the terms of the source's LICENSE word for word
# (in the machine-readable form: indented, a blank line as " .").
licence=$(sed -n '/^Permission is hereby granted/,$p' "$(dirname "$0")/../../LICENSE")
stated=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/nubirao/copyright |
    awk '/^License: Expat$/ {on = 1; next} on && !/^ / {on = 0} on' | sed -e 's/^ \.$//' -e 's/^ //')
check "the copyright file gives the terms of LICENSE" "$([ -n "$licence" ] && [ "$stated" == "$licence" ]; echo $?)"
check "its package name" "$([ "$(dpkg-deb -f "$deb" Package)" == nubirao ]; echo $?)"
check "the program is stripped" \
    "$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/bin/nubirao >"$out/nubirao" && file "$out/nubirao" | grep -q ', stripped'; echo $?)"

# Debian's own checks of a package: no error and no warning, each one a line.
# AppStream 1.0 (Debian 13) warns that the metainfo names no homepage, and
# lintian passes that on as appstream-metadata-validation-failed: the program
# has no web page, and an address that does not exist would be worse. That tag
# is let through only while appstreamcli finds nothing else in the package's
# metainfo (as check_install.sh does); lintian 2.116 (Debian 12) has no such
# tag, so the package cannot carry an override for it.
if command -v lintian >/dev/null; then
    dpkg-deb -x "$deb" "$out/root"
    let_through=()
    if [ "$(appstreamcli validate --no-net "$out/root/usr/share/metainfo/org.nubirao.Nubirao.metainfo.xml" \
        2>&1 | grep -E '^[EW]: ')" == "W: org.nubirao.Nubirao:~: url-homepage-missing" ]; then
        let_through=(--suppress-tags appstream-metadata-validation-failed)
    fi
    status=0
    lintian --no-tag-display-limit --fail-on error,warning "${let_through[@]}" "$deb" \
        >"$out/lintian.log" 2>&1 || status=$?
    tags=$(grep -E '^[EW]: ' "$out/lintian.log" || true)
    if [ -n "$tags" ]; then
        while read -r tag; do check "lintian: $tag" 1; done <<<"$tags"
    else
        # As root, lintian first says that it would rather not run as root.
        check "lintian ended with status $status: $(grep -v 'root privileges' "$out/lintian.log" |
            head -n 1)" "$status"
    fi
else
    check "lintian is installed (tools/setup-debian.sh test)" 1
fi

if [ "$(id -u)" -eq 0 ]; then
    check "apt can install it" "$(apt-get install --simulate -qq "$deb" >/dev/null 2>&1; echo $?)"
fi

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
