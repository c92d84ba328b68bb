#!/usr/bin/env bash
# Runs a command of this repository in a fresh, minimal Debian root, as a new
# user's machine would have it: nothing installed beyond debootstrap's minbase.
#   tools/fresh-root.sh [--share DIR] bookworm|trixie COMMAND [ARGUMENT...]
#   e.g. tools/fresh-root.sh trixie tools/test.sh
# The command runs as root in a chroot, in a clean clone of the committed
# checkout (uncommitted changes stay out), with /proc, /sys, /dev, /dev/pts and
# fresh /tmp, /dev/shm and /run; with --share, the host's folder DIR is /share
# there (built packages that the commit does not hold, and what the command
# leaves for the host). Apt uses http://deb.debian.org/debian (the release,
# its -updates and its security suite).
#
# Everything lives under $NUBIRAO_ROOTS (default /var/cache/nubirao-roots):
#   RELEASE/pristine   the debootstrap result, made once and never changed
#   RELEASE/archives   downloaded .deb files, shared between runs (linked
#                      into each root, and what it downloaded linked back)
#   RELEASE/run.*      the copy of one run, removed at its end
# Delete RELEASE/pristine to make the root anew. A DISPLAY of the form :N is
# passed in, with the host's /tmp/.X11-unix, so that a program can show a
# window on a server of the host; LANG is passed in when set.
set -euo pipefail

mirror=http://deb.debian.org/debian
security=http://deb.debian.org/debian-security

seconds() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$(seconds)" 'BEGIN { printf "%.1f s", b - a }'; }

# Makes RELEASE/pristine once; runs of the same release wait for each other here.
make_pristine() { # make_pristine RELEASE CACHE
    local release=$1 cache=$2 new=$2/pristine.new started
    exec 9>"$cache/lock"
    flock 9
    if [ ! -d "$cache/pristine" ]; then
        started=$(seconds)
        rm -rf --one-file-system "$new"
        debootstrap --variant=minbase --cache-dir="$cache/archives" "$release" "$new" "$mirror" \
            >"$cache/debootstrap.log" 2>&1 || {
            tail -n 20 "$cache/debootstrap.log" >&2
            echo "fresh-root: debootstrap $release failed (log: $cache/debootstrap.log)" >&2
            exit 1
        }
        printf 'deb %s %s main\n' "$mirror" "$release" "$mirror" "$release-updates" \
            "$security" "$release-security" >"$new/etc/apt/sources.list"
        # Services that packages would start stay stopped: this root only
        # builds and tests, and a daemon left running would keep it busy.
        printf '#!/bin/sh\nexit 101\n' >"$new/usr/sbin/policy-rc.d"
        chmod +x "$new/usr/sbin/policy-rc.d"
        # The root is thrown away after each run: dpkg need not sync every file.
        echo force-unsafe-io >"$new/etc/dpkg/dpkg.cfg.d/90unsafe-io"
        # Downloaded packages stay in the archive folder shared between runs.
        echo 'APT::Keep-Downloaded-Packages "true";' >"$new/etc/apt/apt.conf.d/90keep-downloaded"
        rm -f "$new/var/cache/apt/archives/"*.deb
        mv "$new" "$cache/pristine"
        echo "fresh-root: made the $release root in $(elapsed "$started")"
    fi
    exec 9>&-
}

run=''
root=''
cache=''
mounted=()
cleanup() {
    local i process
    [ -n "$run" ] || return 0
    # What the command left running in the root (a daemon, a server) ends with it.
    for process in $(find /proc -mindepth 2 -maxdepth 2 -name root -lname "$root" 2>/dev/null); do
        process=${process#/proc/}
        kill -9 "${process%/root}" 2>/dev/null || true
    done
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
    # Keep what this run downloaded for the next ones.
    find "$root/var/cache/apt/archives" -maxdepth 1 -name '*.deb' \
        -exec cp -ln -t "$cache/archives" {} + 2>/dev/null || true
    # Never delete through a mount that is still there.
    if findmnt -rn -o TARGET | grep -q "^$run/"; then
        echo "fresh-root: mounts left under $run; not removing it" >&2
    else
        rm -rf --one-file-system "$run"
    fi
}
bind() { # bind SOURCE TARGET
    mount --bind "$1" "$2"
    mounted+=("$2")
}
filesystem() { # filesystem TYPE TARGET [OPTIONS]
    mount -t "$1" "$1" "$2" ${3:+-o "$3"}
    mounted+=("$2")
}

main() {
    local share=''
    if [ "${1:-}" == --share ]; then
        share=$(realpath -e "${2:?--share needs a folder}")
        shift 2
    fi
    local release=${1:-} repository started status=0 child
    case "$release" in
    bookworm | trixie) ;;
    *)
        echo "usage: $0 bookworm|trixie COMMAND [ARGUMENT...]" >&2
        exit 2
        ;;
    esac
    shift
    [ $# -gt 0 ] || {
        echo "usage: $0 $release COMMAND [ARGUMENT...]" >&2
        exit 2
    }
    [ "$(id -u)" -eq 0 ] || {
        echo "fresh-root: needs root (debootstrap, mount, chroot)" >&2
        exit 2
    }
    command -v debootstrap >/dev/null || {
        echo "fresh-root: installing debootstrap"
        apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
    }
    repository=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
    cache=$(realpath -m "${NUBIRAO_ROOTS:-/var/cache/nubirao-roots}/$release")
    mkdir -p "$cache/archives/partial"
    make_pristine "$release" "$cache"

    # This run's copy of the root and clone of the checkout.
    started=$(seconds)
    trap cleanup EXIT
    trap 'exit 130' INT TERM
    run=$(mktemp -d "$cache/run.XXXXXX")
    root=$run/root
    cp -a "$cache/pristine" "$root"
    cp /etc/resolv.conf "$root/etc/resolv.conf"
    # debootstrap leaves the host names to an installer; every installed
    # machine knows localhost (browser drivers connect to it by that name).
    printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
    # Each root has its own archive folder, so that runs in parallel do not
    # wait for each other's apt lock.
    find "$cache/archives" -maxdepth 1 -name '*.deb' \
        -exec cp -l -t "$root/var/cache/apt/archives" {} +
    git clone --quiet --no-hardlinks "$repository" "$run/source"
    git -C "$run/source" checkout --quiet --detach "$(git -C "$repository" rev-parse HEAD)"
    mkdir -p "$root/source"

    filesystem proc "$root/proc"
    filesystem sysfs "$root/sys" ro
    bind /dev "$root/dev"
    bind /dev/pts "$root/dev/pts"
    filesystem tmpfs "$root/dev/shm" mode=1777
    filesystem tmpfs "$root/tmp" mode=1777
    filesystem tmpfs "$root/run" mode=0755
    bind "$run/source" "$root/source"
    if [ -n "$share" ]; then
        mkdir -p "$root/share"
        bind "$share" "$root/share"
    fi

    local environment=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
        TERM="${TERM:-dumb}")
    # A machine here trusts the host's local certificate authorities (such as
    # a proxy's); so does the root, for npm: Node.js reads them from one file.
    if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
        mkdir -p "$root/usr/local/share/ca-certificates"
        cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
        cat /usr/local/share/ca-certificates/*.crt >"$root/etc/local-ca-certificates.pem"
        environment+=(NODE_EXTRA_CA_CERTS=/etc/local-ca-certificates.pem)
    fi
    [ -z "${LANG:-}" ] || environment+=(LANG="$LANG")
    if [[ "${DISPLAY:-}" =~ ^:[0-9]+(\.[0-9]+)?$ ]] && [ -d /tmp/.X11-unix ]; then
        mkdir -p "$root/tmp/.X11-unix"
        bind /tmp/.X11-unix "$root/tmp/.X11-unix"
        environment+=(DISPLAY="$DISPLAY")
    fi
    echo "fresh-root: $release root ready in $(elapsed "$started")" \
        "($(git -C "$run/source" log -1 --format='%h %s' | cut -c1-60))"

    # The command, waited for in the background so that a signal to this
    # script ends the run at once.
    started=$(seconds)
    chroot "$root" /usr/bin/env -i "${environment[@]}" /bin/bash -c 'cd /source && exec "$@"' \
        fresh-root "$@" </dev/null &
    child=$!
    wait "$child" || status=$?
    echo "fresh-root: $release: '$(cut -c1-60 <<<"$*")' exited with status $status" \
        "after $(elapsed "$started")"
    exit "$status"
}

# The whole script is read before it runs, so that editing it meanwhile is safe.
main "$@"
