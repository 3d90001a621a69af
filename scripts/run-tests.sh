#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks included) and runs every
# test through ctest: widgets on the offscreen platform, all under a private session bus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tests
export QT_QPA_PLATFORM=offscreen
cd build-tests
dbus-run-session -- ctest --output-on-failure --no-tests=error -j2
