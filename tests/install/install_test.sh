#!/usr/bin/env bash
# Installs a build the way a user or a packager does and runs what was installed.
#   install_test.sh destdir BUILD SCRATCH   make install into SCRATCH as DESTDIR, prefix /opt/shelfdex
#   install_test.sh deb BUILD SCRATCH       the Debian package: its control fields, its files,
#                                           and the program unpacked from it
# Either way the installed program is started headless from a folder that holds no
# disc: it must run on the installed disc, keep CUSTOMER.DAT in the user's data folder
# and show the menu the build's own program shows on the build's disc.
set -euo pipefail
mode=$1 build=$2 scratch=$3
skipped=77

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"

case "$mode" in
  destdir)
    DESTDIR="$scratch/root" cmake --install "$build" --prefix /opt/shelfdex >/dev/null
    root=$scratch/root/opt/shelfdex
    ;;
  deb)
    for tool in dpkg-deb dpkg-shlibdeps; do
      command -v "$tool" >/dev/null || { echo "$tool is not installed (dpkg-dev)"; exit $skipped; }
    done
    cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/deb" >"$scratch/cpack.log" 2>&1 ||
      { cat "$scratch/cpack.log" >&2; fail "cpack -G DEB"; }
    deb=$(echo "$scratch"/deb/shelfdex_*.deb)
    [[ -f $deb ]] || fail "no package in $scratch/deb"
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    for lib in libc6 libstdc++6 libsdl2-2.0-0 libcups2 libpng16-16 libfreetype6 libpugixml1v5; do
      [[ ", $depends," == *", $lib "* ]] || fail "the package does not depend on $lib"
    done
    [[ $depends != *-dev* ]] || fail "the package depends on a development package"
    [[ $(dpkg-deb -f "$deb" Package) == shelfdex ]] || fail "package name"
    dpkg-deb -c "$deb" | awk '{print $6}' >"$scratch/contents.txt"
    for f in usr/bin/shelfdex usr/bin/shelfdex-disc usr/share/shelfdex/disc/BOOK.DAT usr/share/man/man6/shelfdex.6.gz \
             usr/share/doc/shelfdex/copyright usr/share/doc/shelfdex/changelog.Debian.gz; do
      grep -qx "\./$f" "$scratch/contents.txt" || fail "the package lacks /$f"
    done
    dpkg-deb -x "$deb" "$scratch/root"
    root=$scratch/root/usr
    ;;
  *) fail "unknown mode $mode" ;;
esac

for f in bin/shelfdex bin/shelfdex-disc share/shelfdex/disc/BOOK.DAT share/shelfdex/disc/LOGO.QRV \
         share/applications/shelfdex.desktop share/man/man6/shelfdex.6.gz share/man/man1/shelfdex-disc.1.gz \
         share/icons/hicolor/{48x48,64x64,128x128,192x192}/apps/shelfdex.png; do
  [[ -f $root/$f ]] || fail "$f is not installed"
done
[[ -x $root/bin/shelfdex && -x $root/bin/shelfdex-disc ]] || fail "the programs are not executable"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/share/applications/shelfdex.desktop" || fail "the desktop entry is not valid"
fi
for page in man6/shelfdex.6.gz man1/shelfdex-disc.1.gz; do
  warnings=$(zcat "$root/share/man/$page" | groff -t -man -ww -z -Tutf8 2>&1) || fail "groff on $page"
  [[ -z $warnings ]] || fail "$page: $warnings"
done
"$root/bin/shelfdex-disc" check "$root/share/shelfdex/disc" >/dev/null || fail "the installed disc does not check"

# The build's own program on the build's disc, for the picture to compare with.
printf '"x" snapshot menu F9\n' >"$scratch/menu.keys"
mkdir -p "$scratch/reference"
(cd "$scratch/reference" && "$build/src/shelfdex" --disc "$build/disc" --keys ../menu.keys --snapshots out >/dev/null) ||
  fail "the build's own program"

# Run from a folder that holds no disc, with relative paths to the key script and the
# snapshot folder. $1: the environment that decides the user's data folder; $2: that folder.
run_installed() {
  local here=$scratch/here-$RANDOM
  mkdir -p "$here"
  local code=0
  (cd "$here" && env -u XDG_DATA_HOME -u HOME "$1" "$root/bin/shelfdex" --keys ../menu.keys --snapshots out >log.txt 2>&1) ||
    code=$?
  [[ $code -eq 0 ]] || { cat "$here/log.txt" >&2; fail "the installed program ended with $code ($1)"; }
  [[ -f $2/CUSTOMER.DAT ]] || fail "no CUSTOMER.DAT in $2 ($1)"
  [[ ! -e $here/CUSTOMER.DAT ]] || fail "CUSTOMER.DAT was made in the current folder ($1)"
  cmp -s "$here/out/menu.png" "$scratch/reference/out/menu.png" || fail "the menu differs from the build's ($1)"
}
run_installed "XDG_DATA_HOME=$scratch/xdg" "$scratch/xdg/shelfdex"
run_installed "HOME=$scratch/home" "$scratch/home/.local/share/shelfdex"
echo "installed ($mode) into $root: runs on its disc"
