#!/usr/bin/env bash
# A million random keys through the launcher, built with AddressSanitizer and
# UndefinedBehaviorSanitizer: the end-to-end random-key test (tests/e2e/random_keys_test.cpp)
# over many seeds, each run from the logo on the demo disc. Every run must end by running
# out of keys or by the exit, with nothing on standard error. A run that ends by the exit
# (F9 drawn on the main menu) types fewer keys than its script holds; the default of 320
# seeds types well over a million keys all the same (about four in five run out).
#
#   fuzz/random_keys.sh                  320 seeds x 4,000 keys, from seed 1
#   RUNS=50 KEYS=20000 FIRST_SEED=1000 fuzz/random_keys.sh
#
# BUILD (default build-asan, beside the sources) is the sanitizer build folder; JOBS
# (default 6) the seeds run side by side and the build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build-asan}
RUNS=${RUNS:-320}
KEYS=${KEYS:-4000}
FIRST_SEED=${FIRST_SEED:-1}
JOBS=${JOBS:-6}

cmake -S . -B "$BUILD" -G Ninja -DSHELFDEX_SANITIZE=ON -DSHELFDEX_TESTS=ON -DSHELFDEX_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$JOBS" --target shelfdex disc e2e_tests

# One share of the seeds per job.
per_job=$(( (RUNS + JOBS - 1) / JOBS ))
status=0
pids=()
for (( job = 0; job < JOBS; ++job )); do
  first=$(( FIRST_SEED + job * per_job ))
  runs=$(( RUNS - job * per_job < per_job ? RUNS - job * per_job : per_job ))
  (( runs > 0 )) || break
  SHELFDEX_RANDOM_FIRST_SEED=$first SHELFDEX_RANDOM_RUNS=$runs SHELFDEX_RANDOM_KEYS=$KEYS \
    "$BUILD/tests/e2e/e2e_tests" --gtest_filter='RandomKeys.*' --gtest_brief=1 \
    > "$BUILD/random_keys_$job.log" 2>&1 &
  pids+=("$!")
done
for (( i = 0; i < ${#pids[@]}; ++i )); do
  if ! wait "${pids[$i]}"; then
    status=1
    echo "seeds from $(( FIRST_SEED + i * per_job )): failed, see $BUILD/random_keys_$i.log"
  fi
done
# One summary line per share (the first, should a forked process ever repeat it).
summaries=$(for (( i = 0; i < ${#pids[@]}; ++i )); do grep -m1 ' ran out of keys' "$BUILD/random_keys_$i.log" || true; done)
echo "$summaries"
sum() { sed -n "s/$1/\1/p" <<< "$summaries" | awk '{ s += $1 } END { print s + 0 }'; }
ran_out=$(sum '.*: \([0-9]*\) ran out of keys.*')
printouts=$(sum '.* \([0-9]*\) printouts from the views screens.*')
echo "$RUNS runs: $ran_out ran out of keys, so $(( ran_out * KEYS )) keys typed by those;" \
  "the other $(( RUNS - ran_out )) ended by the exit, each before its $KEYS keys; $printouts printouts from the views screens"
(( printouts > 0 )) || { echo "no run printed from the views screens"; status=1; }
(( status == 0 )) && echo "$RUNS seeds x $KEYS keys from seed $FIRST_SEED: every run ended by running out or by the exit"
exit $status
