#!/usr/bin/env bash
# Installs what is missing, then builds and checks everything:
#   build/       the program and its tests (Release with debug info)
#   build-asan/  the same with AddressSanitizer and UndefinedBehaviorSanitizer (gcc); any report fails
#   build-fuzz/  the libFuzzer targets (clang), whose corpora are replayed and which run briefly
# The three builds run at the same time; every test of both test builds runs. Each part is timed.
set -euo pipefail
cd "$(dirname "$0")/.."

elapsed() { echo "$(( $(date +%s) - $1 )) s"; }
start=$(date +%s)
scripts/install-deps.sh

jobs=$(nproc)
half=$(( jobs / 2 > 1 ? jobs / 2 : 1 ))
logs=build-logs
mkdir -p "$logs"

part=$(date +%s)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$logs/configure.log"
# Unoptimised: with the sanitizers, -O1 takes twice as long to compile (ten times on the zone table).
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DZARVIK_SANITIZE="address;undefined;float-cast-overflow" -DZARVIK_BUILD_BENCH=OFF >>"$logs/configure.log"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZARVIK_BUILD_FUZZ=ON -DZARVIK_BUILD_TESTS=OFF -DZARVIK_BUILD_BENCH=OFF >>"$logs/configure.log"
echo "configure: $(elapsed "$part")"

# Both large builds share the cores; the small fuzz build takes two.
part=$(date +%s)
cmake --build build -j"$half" >"$logs/build.log" 2>&1 & plain=$!
cmake --build build-asan -j"$half" >"$logs/build-asan.log" 2>&1 & asan=$!
cmake --build build-fuzz --target fuzz_targets -j2 >"$logs/build-fuzz.log" 2>&1 & fuzz=$!
failed=0
for job in "$plain:build" "$asan:build-asan" "$fuzz:build-fuzz"; do
  if ! wait "${job%%:*}"; then
    echo "building ${job#*:} failed:"
    tail -40 "$logs/${job#*:}.log"
    failed=1
  fi
done
[ "$failed" = 0 ] || exit 1
echo "build (three builds at once): $(elapsed "$part")"

export QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8
part=$(date +%s)
ctest --test-dir build --output-on-failure -j"$jobs"
echo "tests: $(elapsed "$part")"

part=$(date +%s)
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir build-asan --output-on-failure -j"$jobs"
echo "tests with sanitizers: $(elapsed "$part")"

part=$(date +%s)
scripts/fuzz.sh --ci 20
echo "fuzzing: $(elapsed "$part")"
echo "all: $(elapsed "$start")"
