#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
step() { echo "== $1 ($(date +%T), ${SECONDS}s since the start)"; }

# clang builds the sanitised tests: in half the time g++ takes, and with a quarter of g++'s
# sanitiser data (g++'s AddressSanitizer pads every record of UndefinedBehaviorSanitizer), so
# each of the thousand test processes starts sooner. g++ builds the game (scripts/run.sh) and
# the ThreadSanitizer build below, so both compilers' warnings fail the run.
BUILD=build/test
step "Build with AddressSanitizer and UndefinedBehaviorSanitizer (clang)"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORANT_SANITIZE=ON -DVELMORANT_TESTS=ON -DVELMORANT_WERROR=ON \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
cmake --build "$BUILD" --parallel
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
# ctest starts the longest tests first once it knows their times; a fresh build learns them
# from tests/test_costs.txt, so that no core waits at the end for one long test.
COSTS="$PWD/tests/test_costs.txt"
seed_test_costs() {
  local data="$1/Testing/Temporary/CTestCostData.txt"
  if [ ! -s "$data" ]; then
    mkdir -p "$(dirname "$data")"
    awk '!/^#/ && NF == 2 {print $1, 1, $2} END {print "---"}' "$COSTS" > "$data"
  fi
}
step "Every test in its own process"
seed_test_costs "$BUILD"
ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)" "$@"

# Every test once more, all in one process in a random order, so that a test cannot lean on
# what another left behind: one process (a shard of the tests) per core, side by side, each
# shuffled with the same seed. VELMORANT_TEST_SEED=<seed> repeats the orders of a failed run.
SEED="${VELMORANT_TEST_SEED:-$((RANDOM % 99999 + 1))}"
SHARDS="$(nproc)"
step "Every test in one process per shard, $SHARDS shards, shuffled with --gtest_random_seed=$SEED"
SHARD_LOGS="$BUILD/shards"
rm -rf "$SHARD_LOGS" && mkdir -p "$SHARD_LOGS"
# The shards share the tests by their times, each test in turn, longest first, to the shard
# with the least so far: split by count, one shard went on for a minute after the other.
(cd "$BUILD" && ./bin/velmorant_tests --gtest_list_tests) |
  awk '/^[^ ]/ {suite = $1} /^  [^ ]/ {print suite $1}' > "$SHARD_LOGS/tests.txt"
awk -v costs="$COSTS" 'BEGIN {while ((getline row < costs) > 0) {split(row, f, " "); if (row !~ /^#/) cost[f[1]] = f[2]}}
    {print (($1 in cost) ? cost[$1] : 1), $1}' "$SHARD_LOGS/tests.txt" |
  sort -k1,1gr -k2,2 |
  awk -v shards="$SHARDS" -v dir="$SHARD_LOGS" '
    {best = 0; for (k = 1; k < shards; k++) if (load[k] < load[best]) best = k
     load[best] += $1; filter[best] = filter[best] (filter[best] == "" ? "" : ":") $2}
    END {for (k = 0; k < shards; k++) print filter[k] > (dir "/" k ".filter")}'
pids=()
for ((shard = 0; shard < SHARDS; shard++)); do
  filter="$(cat "$SHARD_LOGS/$shard.filter")"
  (cd "$BUILD" && ./bin/velmorant_tests --gtest_filter="$filter" \
    --gtest_shuffle --gtest_random_seed="$SEED" --gtest_brief=1) \
    > "$SHARD_LOGS/$shard.log" 2>&1 &
  pids+=("$!")
done
failed=0
passed=0
for ((shard = 0; shard < SHARDS; shard++)); do
  if wait "${pids[$shard]}"; then
    passed=$((passed + $(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\./\1/p' "$SHARD_LOGS/$shard.log")))
  else
    failed=1
    cat "$SHARD_LOGS/$shard.log"
    echo "Shard $shard of $SHARDS failed. Repeat it with:"
    echo "  (cd $BUILD && ./bin/velmorant_tests --gtest_filter=\"\$(cat shards/$shard.filter)\" --gtest_shuffle --gtest_random_seed=$SEED)"
  fi
done
[ "$failed" -eq 0 ]
listed="$(wc -l < "$SHARD_LOGS/tests.txt")"
if [ "$passed" -ne "$listed" ]; then
  echo "The shards passed $passed tests of the $listed listed"
  exit 1
fi
echo "$passed tests passed in $SHARDS shuffled processes"

# The tests that start a second thread (tests/threaded_tests.txt, which the runs above check
# against the threads each test starts) again under ThreadSanitizer: that build holds only them.
TSAN_BUILD=build/tsan
step "Build of the threaded tests with ThreadSanitizer"
cmake -S . -B "$TSAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORANT_TSAN=ON -DVELMORANT_TESTS=ON -DVELMORANT_WERROR=ON
cmake --build "$TSAN_BUILD" --parallel --target velmorant_thread_tests
unset ASAN_OPTIONS LSAN_OPTIONS
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
step "The threaded tests under ThreadSanitizer"
seed_test_costs "$TSAN_BUILD"
ctest --test-dir "$TSAN_BUILD" --output-on-failure --parallel "$(nproc)" "$@"
step "Done"
