#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks included) and runs every
# test through ctest: widgets on the offscreen platform, all under a private session bus.
# Then the sanitizer stage: the tests of the core libraries and the fuzz corpora once more, built
# with AddressSanitizer and UndefinedBehaviorSanitizer; any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tests
export QT_QPA_PLATFORM=offscreen
dbus-run-session -- ctest --test-dir build-tests --output-on-failure --no-tests=error -j2

# A Debug build keeps Q_ASSERT and assert on; -O1 with line tables only compiles in two thirds
# of the time of -O2 -g and still names file and line in every report.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" \
    -DTAGORA_SANITIZE=ON -DTAGORA_CORE_TESTS_ONLY=ON -DTAGORA_BUILD_BENCHMARKS=OFF
cmake --build build-asan --target core_tests
# Reports also go to files: a program that a test starts (tagora-msg, walidek) may report and
# end without the test noticing, so any file there fails the stage too. LeakSanitizer stops our
# own threads with ptrace, which this environment allows.
logs="$PWD/build-asan/sanitizer-logs"
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:log_path=$logs/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$logs/ubsan"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan-suppressions.txt:print_suppressions=0"
status=0
dbus-run-session -- ctest --test-dir build-asan --output-on-failure --no-tests=error -j2 || status=$?
if compgen -G "$logs/*" > /dev/null; then
    cat "$logs"/*
    echo "The sanitizers reported the faults above." >&2
    status=1
fi
exit "$status"
