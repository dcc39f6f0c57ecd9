#!/usr/bin/env bash
# The Debian package of a build, as cpack makes it, judged by lintian: no error and no
# warning, and none of the notes on hardening, stray sections or spelling either.
#   lintian_test.sh BUILD SCRATCH
set -euo pipefail
build=$1 scratch=$2
skipped=77

command -v lintian >/dev/null || { echo "lintian is not installed"; exit $skipped; }
command -v dpkg-shlibdeps >/dev/null || { echo "dpkg-shlibdeps is not installed (dpkg-dev)"; exit $skipped; }
rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/deb" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; echo "FAIL: cpack -G DEB" >&2; exit 1; }
deb=$(echo "$scratch"/deb/shelfdex_*.deb)
tags=$(lintian --info --tag-display-limit 0 "$deb" 2>&1 | grep -v '^running with root privileges' || true)
echo "$tags"
bad=$(grep -E '^[EW]: |hardening-|binary-has-unneeded-section|spelling-error' <<<"$tags" || true)
[[ -z $bad ]] || { echo "FAIL: lintian on $(basename "$deb"):" >&2; echo "$bad" >&2; exit 1; }
echo "lintian: $(basename "$deb") is clean"
