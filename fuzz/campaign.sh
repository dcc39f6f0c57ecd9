#!/usr/bin/env bash
# Every fuzz target for a given time across the cores: builds the targets (clang, their
# own build folder), writes each target's seeds into its corpus and runs the targets on
# JOBS cores until each has made RUNS executions or the campaign's time is up.
# The work is cut into runs of about ten minutes of a target each, on the target's shared
# corpus (a run starts from what the earlier ones found). Whenever a core is free, it
# takes the next run of the target with the most time still to go (its executions left
# over its rate below), so slow targets get several cores and all end at about the same
# time. A target's executions are the sum over its runs, as libFuzzer counted them.
# Run again with the same OUT, a campaign goes on from the runs it holds: each target
# then runs until the sum over its old and new runs reaches RUNS.
#
#   fuzz/campaign.sh HOURS                  e.g. fuzz/campaign.sh 1.5
#   JOBS=4 NICE=19 fuzz/campaign.sh 1.5
#   TARGETS="font_fuzz image_fuzz" fuzz/campaign.sh 0.1
#
# BUILD (default build-fuzz, beside the sources), OUT (default BUILD/campaign), JOBS (default the cores; BUILD_JOBS
# for the build, default JOBS), RUNS (default 10,000,000), NICE (default 0), SLICE (the
# seconds a run is planned to take, default 600). Each target's logs, corpus and findings
# (crash-, leak-, timeout-, oom-) go to OUT; the table printed at the end is
# each target's executions, and the exit status is 1 when any target left a finding, fell
# short of RUNS or had a run that stopped other than by its limits.
set -euo pipefail
cd "$(dirname "$0")/.."
HOURS=${1:?usage: fuzz/campaign.sh HOURS}
BUILD=${BUILD:-build-fuzz}
JOBS=${JOBS:-$(nproc)}
RUNS=${RUNS:-10000000}
NICE=${NICE:-0}
SLICE=${SLICE:-600}
# Executions per second of each target on one core late in a long run, when its corpus
# has grown (fuzz/README.md), slowest first.
declare -A RATE=(
  [tools_goodbooks_csv_fuzz]=750 [tools_template_fuzz]=750 [tools_catalogue_csv_fuzz]=850 [tools_onix_fuzz]=900
  [tools_psf_fuzz]=1300 [subject_file_fuzz]=1500 [image_fuzz]=2800 [help_text_fuzz]=2900
  [index_directory_fuzz]=4400 [font_fuzz]=6000 [tools_png_fuzz]=6000 [literal_table_fuzz]=10000
  [customer_file_fuzz]=12000 [field_helpers_fuzz]=50000 [disc_settings_fuzz]=50000
)
ALL="tools_goodbooks_csv_fuzz tools_template_fuzz tools_catalogue_csv_fuzz tools_onix_fuzz tools_psf_fuzz
subject_file_fuzz image_fuzz help_text_fuzz index_directory_fuzz font_fuzz tools_png_fuzz literal_table_fuzz
customer_file_fuzz field_helpers_fuzz disc_settings_fuzz"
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

out=$(realpath -m "${OUT:-$BUILD/campaign}")
fuzzers=$(realpath "$BUILD/fuzz")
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

# The executions one run of a target ended with (nothing if it did not end by its limits).
executions_in() { sed -n 's/^stat::number_of_executed_units: *//p' "$1" | tail -1; }
# A campaign run again with the same OUT goes on from the runs already there.
declare -A done_of=() planned_of=() runs_of=() target_of=()
serial=0
for t in "${targets[@]}"; do
  done_of[$t]=0 planned_of[$t]=0
  for log in "$out/$t".*.log; do
    [[ -f $log ]] || continue
    e=$(executions_in "$log")
    done_of[$t]=$(( done_of[$t] + ${e:-0} ))
    n=${log##*_fuzz.}
    n=${n%.log}
    (( n > serial )) && serial=$n
  done
done
failed_runs=0
reap() {
  for pid in "${!target_of[@]}"; do
    kill -0 "$pid" 2>/dev/null && continue
    local t=${target_of[$pid]} log=${log_of[$pid]} e
    e=$(executions_in "$log")
    [[ -n $e ]] || { failed_runs=$(( failed_runs + 1 )); e=0; }
    done_of[$t]=$(( done_of[$t] + e ))
    planned_of[$t]=$(( planned_of[$t] - runs_of[$pid] ))
    unset "target_of[$pid]" "runs_of[$pid]" "log_of[$pid]"
  done
}
# The target with the most time to go, or nothing when every one is planned in full.
next_target() {
  local best="" best_left=0 t left
  for t in "${targets[@]}"; do
    left=$(( (RUNS - done_of[$t] - planned_of[$t]) / ${RATE[$t]:-1000} ))
    (( RUNS - done_of[$t] - planned_of[$t] > 0 && left >= best_left )) && { best=$t; best_left=$left; }
  done
  echo "$best"
}

declare -A log_of=()
while :; do
  while (( ${#target_of[@]} >= JOBS )); do wait -n || true; reap; done
  reap
  remaining=$(( deadline - $(date +%s) ))
  (( remaining > 0 )) || break
  t=$(next_target)
  if [[ -z $t ]]; then
    (( ${#target_of[@]} > 0 )) || break
    wait -n || true
    continue
  fi
  left=$(( RUNS - done_of[$t] - planned_of[$t] ))
  runs=$(( ${RATE[$t]:-1000} * SLICE ))
  (( runs > left )) && runs=$left
  serial=$(( serial + 1 ))
  log="$out/$t.$serial.log"
  echo "$(date +%H:%M:%S) $t: a run of up to $runs executions (${done_of[$t]} made)"
  (
    cd "$out/findings/$t"
    TMPDIR=$fuzz_tmp exec nice -n "$NICE" "$fuzzers/$t" -runs="$runs" -max_total_time="$remaining" \
      -max_len="$(max_len "$t")" -timeout=30 -print_final_stats=1 -seed="$serial" "../../corpus/$t"
  ) > "$log" 2>&1 &
  target_of[$!]=$t
  runs_of[$!]=$runs
  log_of[$!]=$log
  planned_of[$t]=$(( planned_of[$t] + runs ))
done
while (( ${#target_of[@]} > 0 )); do wait -n || true; reap; done

status=0
(( failed_runs == 0 )) || { echo "$failed_runs run(s) stopped other than by their limits"; status=1; }
printf '\n%-26s %6s %12s %10s  %s\n' target runs executions execs/s findings
for t in "${targets[@]}"; do
  logs=("$out/$t".*.log)
  [[ -f ${logs[0]} ]] || continue
  rate=0
  for log in "${logs[@]}"; do
    r=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
    rate=$(( rate + ${r:-0} ))
  done
  found=$(find "$out/findings/$t" -maxdepth 1 -type f | wc -l)
  (( done_of[$t] >= RUNS && found == 0 )) || status=1
  printf '%-26s %6s %12s %10s  %s\n' "$t" "${#logs[@]}" "${done_of[$t]}" "$(( rate / ${#logs[@]} ))" "$found"
done
exit $status
