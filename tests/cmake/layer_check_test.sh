#!/usr/bin/env bash
# The layer check of cmake/shelfdex.cmake on a small tree of its own: two program
# libraries (low, and high above it) and two tool libraries (tool on low, other alone).
# The clean tree configures; each fault stops the configuration and is named.
#   layer_check_test.sh SOURCE_DIR SCRATCH
set -euo pipefail
source_dir=$1 scratch=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

# Lays out the tree in $scratch/tree, with one extra include line in one file.
make_tree() {
  local file=$1 line=$2 tree=$scratch/tree
  rm -rf "$tree" && mkdir -p "$tree"/src/{low,high} "$tree"/tools/disc/{tool,other}
  cat >"$tree/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(layers LANGUAGES CXX)
include($source_dir/cmake/shelfdex.cmake)
add_subdirectory(src/low)
add_subdirectory(src/high)
add_subdirectory(tools/disc/other)
add_subdirectory(tools/disc/tool)
shelfdex_check_layers()
CMAKE
  echo 'shelfdex_library(shelfdex_low)' >"$tree/src/low/CMakeLists.txt"
  echo 'shelfdex_library(shelfdex_high DEPS shelfdex_low)' >"$tree/src/high/CMakeLists.txt"
  echo 'shelfdex_tool_library(shelfdex_disc_other)' >"$tree/tools/disc/other/CMakeLists.txt"
  echo 'shelfdex_tool_library(shelfdex_disc_tool DEPS shelfdex_low)' >"$tree/tools/disc/tool/CMakeLists.txt"
  printf '#pragma once\n#include <cstdio>\n' >"$tree/src/low/low.h"
  printf '#include "low/low.h"\n' >"$tree/src/low/low.cpp"
  printf '#pragma once\n#include "low/low.h"\n' >"$tree/src/high/high.h"
  printf '#include "high/high.h"\n' >"$tree/src/high/high.cpp"
  printf '#pragma once\n' >"$tree/tools/disc/other/other.h"
  printf '#include "other.h"\n' >"$tree/tools/disc/other/other.cpp"
  printf '#pragma once\n' >"$tree/tools/disc/tool/tool.h"
  printf '#include "tool.h"\n#include "low/low.h"\n' >"$tree/tools/disc/tool/tool.cpp"
  [[ -z $file ]] || echo "$line" >>"$tree/$file"
}

# file, the include added to it, and what the configuration must say (empty: it passes).
cases=(
  ''                        ''                       ''
  src/high/high.cpp         '#include <unistd.h>'    'src/high/high.cpp (shelfdex_high) includes <unistd.h>, a host header'
  src/low/low.h             '#include <SDL.h>'       'src/low/low.h (shelfdex_low) includes <SDL.h>, a host header'
  src/low/low.cpp           '#include "high/high.h"' 'src/low/low.cpp (shelfdex_low) includes high/high.h of shelfdex_high'
  tools/disc/tool/tool.cpp  '#include "other.h"'     'tools/disc/tool/tool.cpp (shelfdex_disc_tool) includes other.h of shelfdex_disc_other'
  tools/disc/tool/tool.cpp  '#include "high/high.h"' 'tools/disc/tool/tool.cpp (shelfdex_disc_tool) includes high/high.h of shelfdex_high'
  tools/disc/other/other.cpp '#include "low/low.h"'  'tools/disc/other/other.cpp (shelfdex_disc_other) includes low/low.h of shelfdex_low'
)
for ((i = 0; i < ${#cases[@]}; i += 3)); do
  file=${cases[i]} line=${cases[i + 1]} want=${cases[i + 2]}
  make_tree "$file" "$line"
  if cmake -S "$scratch/tree" -B "$scratch/out-$i" -G Ninja >"$scratch/log-$i" 2>&1; then
    [[ -z $want ]] || fail "${file}: '$line' was let through"
  else
    [[ -n $want ]] || { cat "$scratch/log-$i" >&2; fail "the clean tree was stopped"; }
    grep -qF "$want" "$scratch/log-$i" || { cat "$scratch/log-$i" >&2; fail "${file}: '$line' not named"; }
    # Only the fault is named: the check reports no more than what was added.
    [[ $(grep -c " includes " "$scratch/log-$i") -eq 1 ]] || { cat "$scratch/log-$i" >&2; fail "more than one fault"; }
  fi
done
echo "the layer check passed the clean tree and stopped each of $(((${#cases[@]} / 3) - 1)) faults"
