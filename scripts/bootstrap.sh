#!/usr/bin/env bash
# Installs the Debian packages Shelfdex needs: `bootstrap.sh run` what building and
# running need, `bootstrap.sh test` those and the test stack, `bootstrap.sh web` those
# of run and the web edition's compiler. Idempotent: when every
# package is already there it only asks dpkg and returns.
set -euo pipefail

# Building the program, its tool and the demo disc, and running them.
run_packages=(
  cmake ninja-build g++ make pkg-config
  libsdl2-dev libcups2-dev libpng-dev libfreetype-dev libpugixml-dev
  fonts-liberation2 console-data librsvg2-bin
)

# The tests, benchmarks and packaging checks, beside the above.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libxml2-utils clang clang-format
  fonts-dejavu-extra console-setup-linux
  xvfb xdotool x11-utils libx11-dev imagemagick openbox cups cups-client cups-bsd
  cups-filters poppler-utils
  dpkg-dev file desktop-file-utils groff-base
  chromium chromium-driver python3-selenium python3-pil nodejs
)

# The web edition: Emscripten, and the acorn parser its JavaScript optimizer needs.
web_packages=(
  emscripten node-acorn nodejs
)

case "${1:-run}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  web) packages=("${run_packages[@]}" "${web_packages[@]}") ;;
  *) echo "usage: $0 [run|test|web]" >&2; exit 2 ;;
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
