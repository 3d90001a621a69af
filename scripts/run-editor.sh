#!/usr/bin/env bash
# Installs what is missing, builds a Release build and starts the editor.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTAGORA_BUILD_TESTS=OFF -DTAGORA_BUILD_BENCHMARKS=OFF
cmake --build build-release
exec build-release/bin/tagora "$@"
