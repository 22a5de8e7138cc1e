#!/usr/bin/env bash
# Installs what the project needs, builds one of its programs and starts it:
#
#   ./run.sh [NAME] [ARGUMENTS...]
#
# NAME is one of the programs below (default: example, the multilingual example application, whose
# Language menu switches every window). "ide" is the development environment's host (Delphi 3
# edition by default, with the Pascal example project; --edition=cb3 or cb5 and
# build/examples/IdeProjects/Cpp/Orders.bpr for the C++ editions). On a machine without a display it takes a screenshot of the
# program's main window instead (vcl/qt/README.md).
#
# It builds only the programs (no tests) into build/ (BUILD_DIR), with clang when it is installed
# (CXX chooses another compiler for a new build folder), optimised and without debug information
# (BUILD_TYPE=RelWithDebInfo adds it), with the framework's headers precompiled.
set -euo pipefail
cd "$(dirname "$0")"

# name | build target | program, relative to the build folder | file it opens when no argument is
# given, relative to the build folder
programs=(
  "example|multilingual_example|examples/Multilingual/multilingual_example|"
  "controls|controls_example|examples/Controls/controls_example|"
  "lexdesk|lexdesk|lexdesk/lexdesk|lexdesk/sample.dic"
  "ide|ide_host|ide/host/ide_host|examples/IdeProjects/Pascal/Orders.dpr"
  "ltfeditor|ltfeditor|ltfeditor/ltfeditor|ltfeditor/Sample.ltf"
)

name=example
if [ $# -gt 0 ] && [[ "$1" != -* ]]; then
  name=$1
  shift
fi

target="" program="" default_file=""
for entry in "${programs[@]}"; do
  IFS='|' read -r entry_name entry_target entry_program entry_file <<<"$entry"
  if [ "$entry_name" = "$name" ]; then
    target=$entry_target
    program=$entry_program
    default_file=$entry_file
  fi
done
if [ -z "$target" ]; then
  [ "$name" = list ] || echo "run.sh: unknown program '$name'." >&2
  echo "Programs:" >&2
  for entry in "${programs[@]}"; do echo "  ${entry%%|*}" >&2; done
  exit 2
fi

scripts/install-deps run

build=${BUILD_DIR:-build}
# The compiler of a folder is chosen when it is made; a folder made before keeps its own.
if [ ! -f "$build/CMakeCache.txt" ] && [ -z "${CXX:-}" ] && command -v clang++ >/dev/null; then
  export CXX=clang++
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DTML_TESTS=OFF -DTML_BENCHMARKS=OFF \
  -DTML_PCH_FRAMEWORK=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target "$target"

program="$build/$program"
if [ $# -eq 0 ] && [ -n "$default_file" ]; then
  set -- "$build/$default_file"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot="$build/$name.png"
  echo "There is no display (DISPLAY and WAYLAND_DISPLAY are not set), so no window can open."
  echo "Taking a screenshot of the window instead: $shot"
  echo "To take one yourself: VCL_SCREENSHOT=file.png VCL_SCREENSHOT_EXIT=1 $program"
  VCL_SCREENSHOT="$shot" VCL_SCREENSHOT_EXIT=1 QT_QPA_PLATFORM=offscreen "$program" "$@"
  exit 0
fi
exec "$program" "$@"
