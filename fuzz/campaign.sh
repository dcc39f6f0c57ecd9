#!/usr/bin/env bash
# Every fuzz target for a given time across the cores: builds the targets (clang, their
# own build folder), writes each target's seeds into its corpus and runs the targets
# JOBS at a time until each has made RUNS executions or the campaign's time is up.
# A target that reaches RUNS early frees its core for the next; each target started
# gets an even share of the time left among those not yet finished, and the last ones
# get all of it. The fastest targets go first so that the slow ones inherit the cores.
#
#   fuzz/campaign.sh HOURS                  e.g. fuzz/campaign.sh 1.5
#   JOBS=4 NICE=19 fuzz/campaign.sh 1.5
#   TARGETS="font_fuzz image_fuzz" fuzz/campaign.sh 0.1
#
# BUILD (default build-fuzz, beside the sources), JOBS (default the cores; BUILD_JOBS
# for the build, default JOBS), RUNS (default 10,000,000), NICE (default 0). Each target's log, corpus and findings
# (crash-, leak-, timeout-, oom-) go to BUILD/campaign/; the table printed at the end
# is each target's executions as libFuzzer counted them, and the exit status is 1 when
# any target left a finding or stopped other than by its limits.
set -euo pipefail
cd "$(dirname "$0")/.."
HOURS=${1:?usage: fuzz/campaign.sh HOURS}
BUILD=${BUILD:-build-fuzz}
JOBS=${JOBS:-$(nproc)}
RUNS=${RUNS:-10000000}
NICE=${NICE:-0}
# Fastest first (executions per second measured on the project's machine, fuzz/README.md).
ALL="disc_settings_fuzz field_helpers_fuzz subject_file_fuzz literal_table_fuzz index_directory_fuzz
customer_file_fuzz tools_png_fuzz tools_catalogue_csv_fuzz image_fuzz font_fuzz tools_template_fuzz
tools_onix_fuzz tools_psf_fuzz tools_goodbooks_csv_fuzz help_text_fuzz"
read -r -a targets <<< "$(echo ${TARGETS:-$ALL})"

# The bounds each target reads inputs to (fuzz/README.md, "Inputs past a bound").
max_len() {
  case $1 in
    tools_catalogue_csv_fuzz|tools_goodbooks_csv_fuzz|tools_onix_fuzz|tools_template_fuzz) echo 16384 ;;
    tools_psf_fuzz|font_fuzz|image_fuzz) echo 65536 ;;
    *) echo 8192 ;;
  esac
}

CC=clang CXX=clang++ cmake -S . -B "$BUILD" -G Ninja -DSHELFDEX_FUZZ=ON -DSHELFDEX_BENCH=OFF >/dev/null
nice -n "$NICE" cmake --build "$BUILD" -j "${BUILD_JOBS:-$JOBS}" --target "${targets[@]}"

out="$BUILD/campaign"
mkdir -p "$out"
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus/$t" "$out/findings/$t"
  "$BUILD/fuzz/$t" --write-seeds="$out/corpus/$t" 2>/dev/null
done

deadline=$(( $(date +%s) + $(awk -v h="$HOURS" 'BEGIN { printf "%d", h * 3600 }') ))
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=2}
# A folder in memory spares the disk the file each input is written to.
fuzz_tmp=$(mktemp -d "${FUZZ_TMPDIR:-/dev/shm}/shelfdex-campaign.XXXXXX")
trap 'rm -rf "$fuzz_tmp"' EXIT

declare -A pid_of=()
left=${#targets[@]}
for t in "${targets[@]}"; do
  while (( ${#pid_of[@]} >= JOBS )); do
    wait -n || true
    for k in "${!pid_of[@]}"; do kill -0 "${pid_of[$k]}" 2>/dev/null || unset "pid_of[$k]"; done
  done
  remaining=$(( deadline - $(date +%s) ))
  (( remaining > 0 )) || { echo "$t: not started, the time is up"; continue; }
  share=$(( remaining * JOBS / left ))
  (( share > remaining )) && share=$remaining
  (( share < 1 )) && share=1
  left=$(( left - 1 ))
  echo "$(date +%H:%M:%S) $t: up to $share s or $RUNS executions"
  (
    cd "$out/findings/$t"
    TMPDIR=$fuzz_tmp exec nice -n "$NICE" "../../../fuzz/$t" -runs="$RUNS" -max_total_time="$share" \
      -max_len="$(max_len "$t")" -timeout=30 -print_final_stats=1 "../../corpus/$t"
  ) > "$out/$t.log" 2>&1 &
  pid_of[$t]=$!
done
status=0
wait || status=1

printf '\n%-26s %12s %8s %10s  %s\n' target executions seconds execs/s findings
for t in "${targets[@]}"; do
  log="$out/$t.log"
  [[ -f $log ]] || continue
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  secs=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  found=$(find "$out/findings/$t" -maxdepth 1 -type f | wc -l)
  [[ -n $execs && $found -eq 0 ]] || status=1
  printf '%-26s %12s %8s %10s  %s\n' "$t" "${execs:-stopped}" "${secs:--}" "${rate:--}" "$found"
done
exit $status
