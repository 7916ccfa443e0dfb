#!/usr/bin/env bash
# Runs the test command on another Debian release, in a chroot made with debootstrap, on a fresh
# clone of this repository's committed HEAD, and prints the test summary.
# Usage: check-release.sh [release]   (trixie, forky or sid; default trixie; needs root)
# The root file system is kept between runs in $AMINOQUIZ_RELEASE_ROOTS (default
# /var/tmp/aminoquiz-releases), so a second run installs nothing new. Several releases may be
# checked at once: the Orca checks start Orca without its search for other Orcas.
# CMAKE_BUILD_PARALLEL_LEVEL, if set, is passed on to the builds.
set -euo pipefail
cd "$(dirname "$0")/.."

release=${1:-trixie}
roots=${AMINOQUIZ_RELEASE_ROOTS:-/var/tmp/aminoquiz-releases}
root="$roots/$release"
log="$roots/$release.log"

if [ "$(id -u)" -ne 0 ]; then
    echo "check-release.sh needs root (debootstrap and chroot)" >&2
    exit 2
fi
command -v debootstrap >/dev/null || {
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
}

# The same archive the host installs from.
mirror=$(apt-get indextargets --format '$(REPO_URI)' 'Identifier: Packages' 2>/dev/null |
    grep -v security | head -n1)
mirror=${mirror:-$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -n1)}
[ -n "$mirror" ] || { echo "no Debian archive found in the host's apt sources" >&2; exit 2; }

# An older debootstrap has no script for a release named after it (Debian 12's knows no forky);
# every release since buster is made the same way, so sid's script serves.
script=/usr/share/debootstrap/scripts/$release
[ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid

mkdir -p "$roots"
if [ ! -f "$root/.aminoquiz-ready" ]; then
    echo "== making a $release root in $root (from $mirror) =="
    rm -rf "$root"
    debootstrap --variant=minbase --include=ca-certificates,sudo "$release" "$root" "$mirror" \
        "$script" \
        >"$roots/$release-debootstrap.log" 2>&1 ||
        { tail -n 20 "$roots/$release-debootstrap.log" >&2; exit 1; }
    touch "$root/.aminoquiz-ready"
fi
# The archive these machines reach may be a frozen snapshot, and testing's and sid's Release
# files carry a Valid-Until date a week ahead: past it, apt-get update refuses them as expired.
# This root is the check's own and thrown away, so apt is told not to check that date here; the
# program's own set-up (scripts/deps.sh) never is.
echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99aminoquiz-snapshot"

mounted=()
unmount_all() {
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[i]}" 2>/dev/null || true; done
}
trap unmount_all EXIT
bind() { mount --bind "$1" "$root$1" && mounted+=("$root$1"); }
bind /proc
bind /sys
bind /dev
bind /dev/pts
for fs in /dev/shm /run; do
    mkdir -p "$root$fs"
    mount -t tmpfs tmpfs "$root$fs" && mounted+=("$root$fs")
done
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

work="$root/root/aminoquiz"
rm -rf "$work"
git clone -q --no-local "$PWD" "$work"
echo "== $release: scripts/test.sh on a fresh clone of $(git rev-parse --short HEAD) (log: $log) =="
in_root=(chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 CI=true
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin
    ${CMAKE_BUILD_PARALLEL_LEVEL:+CMAKE_BUILD_PARALLEL_LEVEL=$CMAKE_BUILD_PARALLEL_LEVEL} bash -c)
set +e
"${in_root[@]}" 'cd /root/aminoquiz && scripts/deps.sh --test' >"$log" 2>&1
status=$?
if [ "$status" -eq 0 ]; then
    "${in_root[@]}" 'cd /root/aminoquiz && scripts/test.sh' >>"$log" 2>&1
    status=$?
fi
set -e
echo "== $release: $(. "$root/etc/os-release" && echo "$PRETTY_NAME") =="
grep -E '^(== |[0-9]+% tests passed|The following tests FAILED|[[:space:]]+[0-9]+ - |Total Test time|stat::number_of_executed_units|Done )' "$log" || true
echo "== exit status $status =="
exit "$status"
