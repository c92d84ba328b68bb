#!/usr/bin/env bash
# Makes the browser version's release from the built folder
# (MakeWebRelease.cmake) and checks both forms: the Debian package (its
# files, control data, maintainer scripts, Apache reading its snippet, nginx
# serving the site through its own, lintian) and the zip file for plain web
# space.
#   check_web_package.sh SITE VERSION
source "$(dirname "$0")/../support/harness.sh"
site=$1 version=$2
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$here/../..
need dpkg-deb dpkg-parsechangelog zip unzip lintian curl
out=$work/out
cmake -DSITE="$site" -DVERSION="$version" -DOUTPUT="$out" -DWORK="$work/make" \
    -P "$source_dir/cmake/MakeWebRelease.cmake" >"$work/make.log" 2>&1 ||
    give_up "the release is not made: $(tail -n 1 "$work/make.log")"
deb=$out/nubirao-web_${version}_all.deb
zip=$out/nubirao-web-$version.zip
check "the package's name" yes "$([ -f "$deb" ] && echo yes || echo no)"
check "the zip file's name" yes "$([ -f "$zip" ] && echo yes || echo no)"
[ -f "$deb" ] && [ -f "$zip" ] || give_up "nothing to check"

# --- The Debian package
root=$work/root
dpkg-deb -R "$deb" "$root"
site_files=$(cd "$site" && find . -type f | sort)
check "the site, every file and nothing else, in /usr/share/nubirao/web" "$site_files" \
    "$(cd "$root/usr/share/nubirao/web" && find . -type f | sort)"
while read -r file; do
    check_that "$file: the built file's bytes" cmp -s "$site/$file" "$root/usr/share/nubirao/web/$file"
done <<<"$site_files"
for file in etc/apache2/conf-available/nubirao-web.conf etc/nginx/snippets/nubirao-web.conf \
    usr/share/doc/nubirao-web/README.Debian usr/share/doc/nubirao-web/changelog.gz; do
    check_that "the package holds /$file" test -s "$root/$file"
done
check_that "its copyright file is the source's" cmp -s "$source_dir/cmake/debian/copyright" \
    "$root/usr/share/doc/nubirao-web/copyright"
check_that "its changelog is the source's" \
    bash -c "gzip -dc '$root/usr/share/doc/nubirao-web/changelog.gz' | cmp -s - '$source_dir/cmake/debian/changelog'"
field() { dpkg-deb -f "$deb" "$1"; }
check "the changelog's latest version is the project's" "$version" \
    "$(dpkg-parsechangelog -l "$source_dir/cmake/debian/changelog" -S Version)"
check "Package" nubirao-web "$(field Package)"
check "Version, the project's" "$version" "$(field Version)"
check "Architecture" all "$(field Architecture)"
check "Recommends, a web server (lintian: not Apache alone)" "apache2 | httpd" "$(field Recommends)"
check "both snippets are conffiles" \
    "$(printf '/etc/apache2/conf-available/nubirao-web.conf\n/etc/nginx/snippets/nubirao-web.conf')" \
    "$(cat "$root/DEBIAN/conffiles")"
check "installing enables mod_headers, then the configuration" \
    "$(printf 'apache2_invoke enmod headers\napache2_invoke enconf nubirao-web')" \
    "$(grep -o 'apache2_invoke [a-z]* [a-z-]*' "$root/DEBIAN/postinst")"
check "removing disables the configuration" "apache2_invoke disconf nubirao-web" \
    "$(grep -o 'apache2_invoke [a-z]* [a-z-]*' "$root/DEBIAN/prerm")"
check "purging forgets it" "apache2_invoke disconf nubirao-web" \
    "$(grep -o 'apache2_invoke [a-z]* [a-z-]*' "$root/DEBIAN/postrm")"

# Apache reads its snippet, with the modules Debian enables by default (and
# headers); the fresh root's test serves the page with it.
apache_conf=$work/httpd.conf
{
    printf 'ServerRoot %s\nServerName 127.0.0.1\nListen 127.0.0.1:8080\nPidFile %s/httpd.pid\n' "$work" "$work"
    printf 'DefaultRuntimeDir %s\nErrorLog %s/error.log\n' "$work" "$work"
    for module in mpm_prefork authz_core alias mime headers dir; do
        echo "LoadModule ${module}_module /usr/lib/apache2/modules/mod_$module.so"
    done
    echo "Include $root/etc/apache2/conf-available/nubirao-web.conf"
} >"$apache_conf"
quietly() { "$@" >/dev/null 2>&1; }
check_that "Apache reads the package's configuration ($(/usr/sbin/apache2 -t -f "$apache_conf" 2>&1 |
    grep -v 'Syntax OK' | head -n 1))" quietly /usr/sbin/apache2 -t -f "$apache_conf"
# nginx serves the site through the snippet, the folder put where the
# package puts it (the test's copy of the package), on a socket of the test's.
sed "s|alias /usr/share/nubirao/web/;|alias $root/usr/share/nubirao/web/;|" \
    "$root/etc/nginx/snippets/nubirao-web.conf" >"$work/snippet.conf"
for kind in client_body proxy fastcgi uwsgi scgi; do temp_paths+="${kind}_temp_path $work/$kind; "; done
cat >"$work/nginx.conf" <<END
daemon off;
master_process off;
pid $work/nginx.pid;
error_log $work/nginx-error.log;
events {}
http {
    access_log off;
    $temp_paths
    server {
        listen unix:$work/nginx.socket;
        include $work/snippet.conf;
    }
}
END
/usr/sbin/nginx -c "$work/nginx.conf" -e "$work/nginx-error.log" >"$work/nginx.log" 2>&1 &
started $!
wait_for 10 test -S "$work/nginx.socket" ||
    give_up "nginx does not start with the package's snippet: $(tail -n 1 "$work/nginx-error.log")"
declare -A types=([html]="text/html; charset=utf-8" [css]="text/css; charset=utf-8"
    [js]="text/javascript; charset=utf-8" [webmanifest]="application/manifest+json; charset=utf-8"
    [png]=image/png [svg]=image/svg+xml)
header() { # header NAME HEADERS: the value, without the line's end
    grep -i "^$1:" <<<"$2" | head -n 1 | cut -d ' ' -f 2- | tr -d '\r'
}
for file in "" $(cd "$site" && ls); do
    answer=$(curl -s -o /dev/null -D - --unix-socket "$work/nginx.socket" "http://localhost/nubirao/$file")
    name=${file:-index.html}
    check "nginx: /nubirao/$file: status" 200 "$(head -n 1 <<<"$answer" | cut -d ' ' -f 2)"
    check "nginx: /nubirao/$file: Content-Type" "${types[${name##*.}]}" "$(header Content-Type "$answer")"
    check "nginx: /nubirao/$file: Cache-Control" no-cache "$(header Cache-Control "$answer")"
done

# Debian's own checks: no tag at all, each one a line. As root, lintian first
# says that it would rather not run as root.
status=0
lintian --tag-display-limit 0 --fail-on error,warning,info "$deb" >"$work/lintian.log" 2>&1 || status=$?
tags=$(grep -E '^[EWI]: ' "$work/lintian.log" || true)
if [ -n "$tags" ]; then
    while read -r tag; do fail "lintian: $tag"; done <<<"$tags"
else
    check "lintian's status ($(grep -v 'root privileges' "$work/lintian.log" | head -n 1))" 0 "$status"
fi

# --- The zip file: the site as nubirao/, the servers' settings, the text.
folder=nubirao-web-$version
expected=$( (
    echo "$folder/README-ja.txt"
    echo "$folder/hosting/apache.htaccess"
    echo "$folder/hosting/nginx.conf"
    sed "s|^\./|$folder/nubirao/|" <<<"$site_files"
) | sort)
check "the zip file's names" "$expected" "$(unzip -Z1 "$zip" | sort)"
while read -r file; do
    check_that "zip: $file: the built file's bytes" \
        bash -c "unzip -p '$zip' '$folder/nubirao/${file#./}' | cmp -s - '$site/$file'"
done <<<"$site_files"
for file in apache.htaccess nginx.conf; do
    check_that "zip: hosting/$file is web/hosting's" \
        bash -c "unzip -p '$zip' '$folder/hosting/$file' | cmp -s - '$source_dir/web/hosting/$file'"
done
text=$(unzip -p "$zip" "$folder/README-ja.txt")
# The text says what to copy, and every header the README's table asks for.
for words in 「nubirao」フォルダー "$version" "Cache-Control: no-cache" text/javascript \
    application/manifest+json text/html text/css image/png image/svg+xml; do
    check_that "zip: README-ja.txt says '$words'" grep -qF -- "$words" <<<"$text"
done
finish
