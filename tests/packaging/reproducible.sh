#!/usr/bin/env bash
# Checks that a release is what the sources make: tools/release.sh, run in
# two clean clones of the last commit, in folders of different names and
# depths, one after the other (so at different times), with different
# umasks, time zones and LANG (unset in the first), gives the same bytes:
# both packages, the zip file, SHA256SUMS and every file of the built site.
# Where a file differs, diffoscope shows the first difference.
#   tests/packaging/reproducible.sh
# Two full builds, under a minute each on 15 cores: tools/test.sh runs it too.
source "$(dirname "$0")/../support/harness.sh"
repository=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
commit=$(git -C "$repository" rev-parse HEAD)
"$repository/tools/setup-debian.sh" reproducible
need diffoscope

# release FOLDER UMASK TZ [LANG]: the release of a clean clone made in FOLDER.
release() {
    local folder=$1 mask=$2 zone=$3 language=${4:-} started=$EPOCHREALTIME
    if ! (umask "$mask" && git clone --quiet --no-hardlinks "$repository" "$folder" &&
        git -C "$folder" checkout --quiet --detach "$commit" && cd "$folder" && env -u LANG -u LC_ALL -u SOURCE_DATE_EPOCH TZ="$zone" \
        ${language:+LANG=$language} tools/release.sh) >"$folder.log" 2>&1; then
        give_up "tools/release.sh in $folder failed: $(grep -v '^ *$' "$folder.log" | tail -n 1)"
    fi
    echo "made in $folder in $(($(elapsed_ms "$started") / 1000)) s (umask $mask, TZ=$zone, LANG=${language:-unset})"
}
first=$work/one/nubirao
second=$work/two/somewhere/else/nubirao-copy
mkdir -p "$(dirname "$first")" "$(dirname "$second")"
release "$first" 022 UTC
release "$second" 002 Asia/Tokyo ja_JP.UTF-8

# same WHAT A B: one check; where the files differ, diffoscope's first lines.
same() {
    if cmp -s "$2" "$3"; then
        pass
        return
    fi
    fail "$1 differs between the two builds"
    { diffoscope --no-progress --text - "$2" "$3" 2>&1 || true; } | head -n 40 | sed 's/^/    /'
}
# The files of a folder, SHA256SUMS last: a file it sums differs first.
names() {
    (cd "$1" && find . -type f ! -name SHA256SUMS | sort && find . -name SHA256SUMS)
}
for folder in build/release/dist build/web/site; do
    check "the files of $folder" "$(names "$first/$folder")" "$(names "$second/$folder")"
    while read -r file; do
        if [ -e "$second/$folder/$file" ]; then
            same "$folder/${file#./}" "$first/$folder/$file" "$second/$folder/$file"
        fi
    done < <(names "$first/$folder")
done
check "three files and SHA256SUMS" 4 "$(names "$first/build/release/dist" | wc -l)"
echo "SHA256SUMS of $commit:"
cat "$first/build/release/dist/SHA256SUMS"
finish
