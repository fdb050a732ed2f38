#!/usr/bin/env bash
# Installs what the tests need, builds everything and runs every test
# (windows on the offscreen platform). Extra CMake options may be given,
# e.g. -DVZ_SANITIZE=ON; BUILD_DIR chooses the build folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/deps.sh"
build="${BUILD_DIR:-$root/build-test}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300
