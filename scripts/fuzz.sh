#!/usr/bin/env bash
# Runs the fuzz targets of fuzz/ (built into build-fuzz/ with clang and libFuzzer).
#
#   scripts/fuzz.sh TARGET [SECONDS [LIBFUZZER OPTION...]]
#                                      one target for as long as asked (default 600 s) on FUZZ_JOBS
#                                      workers (half the cores); new inputs go to build-fuzz/corpus/TARGET,
#                                      never into the checked-in seeds; -ignore_crashes=1 goes on past
#                                      breaking inputs, keeping each one
#   scripts/fuzz.sh --ci [SECONDS]     what the test command runs: every checked-in input of every
#                                      target, then every target for SECONDS (default 20), in parallel
#
# A crash, a broken invariant, a time-out or a leak fails the run; the input that did it is kept under
# build-fuzz/artifacts/TARGET/ and belongs in fuzz/corpus/TARGET/ once understood.
set -euo pipefail
cd "$(dirname "$0")/.."

TARGETS=(database settings download time_zone_page text_rules)
BUILD=build-fuzz
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

build() {
  CC=clang-14 CXX=clang++-14 cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZARVIK_BUILD_FUZZ=ON -DZARVIK_BUILD_TESTS=OFF -DZARVIK_BUILD_BENCH=OFF >/dev/null
  cmake --build "$BUILD" --target fuzz_targets
}

# Options shared by every run; the dictionary holds the words the readers look for.
fuzz_options() {
  local t=$1
  echo "-timeout=10 -rss_limit_mb=2048 -max_len=16384 -detect_leaks=1 -print_final_stats=1"
  [ -f "fuzz/dict/$t.dict" ] && echo "-dict=fuzz/dict/$t.dict"
  return 0
}

# Every checked-in input on its own, so a report names each one that fails.
replay() {
  local t=$1 log=$2 failed=0 f
  for f in fuzz/corpus/"$t"/*; do
    if ! "$BUILD/fuzz/fuzz_$t" $(fuzz_options "$t") "$f" >"$log.one" 2>&1; then
      echo "  $t: FAILS on fuzz/corpus/$t/$(basename "$f"): $(grep -m1 -A1 'invariant broken\|ERROR:' "$log.one" | tail -1 | cut -c1-240)" >>"$log"
      failed=1
    fi
  done
  rm -f "$log.one"
  return $failed
}

# A short search from the seeds; what it finds goes to a scratch corpus, first on the command line.
search() {
  local t=$1 seconds=$2 log=$3 scratch="$BUILD/ci/$t"
  rm -rf "$scratch"
  mkdir -p "$scratch/corpus" "$scratch/artifacts"
  "$BUILD/fuzz/fuzz_$t" $(fuzz_options "$t") -max_total_time="$seconds" \
    -artifact_prefix="$scratch/artifacts/" "$scratch/corpus" "fuzz/corpus/$t" >"$log" 2>&1
}

ci() {
  local seconds=${1:-20} dir="$BUILD/ci" status=0 t
  mkdir -p "$dir"
  for t in "${TARGETS[@]}"; do
    ( start=$(date +%s)
      r=0; replay "$t" "$dir/$t.replay" || r=1
      s=0; search "$t" "$seconds" "$dir/$t.search" || s=1
      echo "$r $s $(( $(date +%s) - start ))" >"$dir/$t.result" ) &
  done
  wait
  for t in "${TARGETS[@]}"; do
    read -r r s took <"$dir/$t.result"
    execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$dir/$t.search" | grep -o '[0-9]*$' || echo 0)
    if [ "$r" = 0 ] && [ "$s" = 0 ]; then
      echo "fuzz_$t: passed (${execs} inputs in ${seconds} s, ${took} s in all)"
      continue
    fi
    [ -f "$dir/$t.replay" ] && cat "$dir/$t.replay"
    if [ "$s" != 0 ]; then
      echo "  $t: the search failed after ${execs} inputs: $(grep -m1 -A1 'invariant broken\|ERROR:' "$dir/$t.search" | tail -1 | cut -c1-240)"
      ls "$dir/$t/artifacts/"* 2>/dev/null | sed 's/^/    input kept: /' || true
    fi
    echo "fuzz_$t: FAILED (logs in $dir/$t.replay, $dir/$t.search)"
    status=1
  done
  return $status
}

if [ "${1:-}" = "--ci" ]; then
  build
  ci "${2:-20}"
  exit
fi

t=${1:?usage: scripts/fuzz.sh TARGET [SECONDS] | --ci [SECONDS]; targets: ${TARGETS[*]}}
t=${t#fuzz_}
seconds=${2:-600}
shift $(( $# > 1 ? 2 : 1 ))
[ -d "fuzz/corpus/$t" ] || { echo "no target $t; targets: ${TARGETS[*]}" >&2; exit 2; }
build
mkdir -p "$BUILD/corpus/$t" "$BUILD/artifacts/$t"
# One worker per free core, the first corpus directory is the one new inputs go to.
jobs=${FUZZ_JOBS:-$(( $(nproc) > 2 ? $(nproc) / 2 : 1 ))}
exec "$BUILD/fuzz/fuzz_$t" $(fuzz_options "$t") -max_total_time="$seconds" -fork="$jobs" "$@" \
  -artifact_prefix="$BUILD/artifacts/$t/" "$BUILD/corpus/$t" "fuzz/corpus/$t"
