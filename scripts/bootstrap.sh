#!/usr/bin/env bash
# Installs the Debian packages Shelfdex needs: `bootstrap.sh run` what building and
# running need, `bootstrap.sh deb` those and what making its package needs,
# `bootstrap.sh web` those of run and the web edition's compiler, `bootstrap.sh test`
# those and the test stack. Idempotent: when every package is already there it only
# asks dpkg and returns.
set -euo pipefail

# Building the program, its tool and the demo disc, and running them.
run_packages=(
  cmake ninja-build g++ make pkg-config
  libsdl2-dev libcups2-dev libpng-dev libfreetype-dev libpugixml-dev
  fonts-liberation2 console-data librsvg2-bin
)

# Making the Debian package (`make deb`): its dependencies are found with dpkg-shlibdeps.
deb_packages=(dpkg-dev)

# The web edition: Emscripten, and the acorn parser its JavaScript optimizer needs.
web_packages=(
  emscripten node-acorn nodejs
)

# The tests, benchmarks and packaging checks, beside the above; the browser tests
# drive Debian's chromium.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev sqlite3 libxml2-utils time clang clang-format
  fonts-dejavu-extra console-setup-linux
  xvfb xdotool x11-utils libx11-dev imagemagick openbox cups cups-client cups-bsd
  cups-filters poppler-utils
  "${deb_packages[@]}" file desktop-file-utils groff-base lintian
  chromium chromium-driver python3-selenium python3-pil nodejs
)

case "${1:-run}" in
  run) packages=("${run_packages[@]}") ;;
  deb) packages=("${run_packages[@]}" "${deb_packages[@]}") ;;
  web) packages=("${run_packages[@]}" "${web_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|deb|web|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -ne 0 ]]; then
  echo "Shelfdex needs these Debian packages; install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
