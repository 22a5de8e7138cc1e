#!/usr/bin/env bash
# Installs what the project needs, builds everything and runs the whole test suite.
#
#   ./test.sh [--sanitize] [ctest arguments...]
#
# With --sanitize, and always in CI (CI set to anything but "" / 0 / false), a second pass builds
# the suite with clang under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/ (SANITIZE_BUILD_DIR) and runs it again.
# Exit code: 0 when every test of every pass passed.
set -euo pipefail
cd "$(dirname "$0")"

ci=false
case "${CI:-}" in
  "" | 0 | false) ;;
  *) ci=true ;;
esac
sanitize=$ci
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=true
  shift
fi

scripts/install-deps test

# CI builds without debug information (the Check build type: -O1); a developer's build keeps it.
# CI also compiles the first pass with clang unless told otherwise (it builds this tree in about
# half the time g++ takes, which keeps the two passes within CI's time), and leaves out the
# libFuzzer fuzzers, whose harnesses both passes build and run on their seeds anyway.
first_pass=()
if $ci; then
  default_type=Check
  if [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then
    export CXX=clang++
  fi
  first_pass=(-DTML_FUZZERS=OFF)
else
  default_type=RelWithDebInfo
fi

# Tests never touch the user's real settings or desktop.
export VCL_BACKEND=headless
export QT_QPA_PLATFORM=offscreen
export VCL_CONFIG_HOME="$(mktemp -d)"
trap 'rm -rf "$VCL_CONFIG_HOME"' EXIT

build_and_test() {
  local folder=$1
  shift
  cmake -S . -B "$folder" -G Ninja "$@" >/dev/null
  cmake --build "$folder" -j"$(nproc)"
  ctest --test-dir "$folder" --output-on-failure -j"$(nproc)" "${ctest_args[@]}"
}

ctest_args=("$@")
# ./run.sh builds the programs alone into the same folder; the suite wants its tests back.
build_and_test "${BUILD_DIR:-build}" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-$default_type}" -DTML_TESTS=ON \
  -DTML_PCH_FRAMEWORK=OFF "${first_pass[@]}"
if $sanitize; then
  echo "--- the suite again under the sanitizers"
  CXX=clang++ build_and_test "${SANITIZE_BUILD_DIR:-build-sanitize}" -DCMAKE_BUILD_TYPE=Check -DTML_SANITIZE=ON \
    -DTML_BENCHMARKS=OFF -DTML_FUZZERS=OFF
fi
