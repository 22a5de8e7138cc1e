#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs the whole test suite.
# Exit code: 0 when every test passed.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build" -j"$(nproc)"

# Tests never touch the user's real settings or desktop.
export VCL_BACKEND=headless
export QT_QPA_PLATFORM=offscreen
export VCL_CONFIG_HOME="$(mktemp -d)"
trap 'rm -rf "$VCL_CONFIG_HOME"' EXIT

ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
