#!/usr/bin/env bash
# Installs what the project needs, builds it and starts its main program: for now the
# multilingual example application (examples/Multilingual): its Language menu switches every window.
# On a machine without a display it takes a screenshot of the window instead (vcl/qt/README.md).
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} >/dev/null
cmake --build "$build" -j"$(nproc)" --target multilingual_example

program="$build/examples/Multilingual/multilingual_example"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  shot="$build/multilingual.png"
  echo "There is no display (DISPLAY and WAYLAND_DISPLAY are not set), so no window can open."
  echo "Taking a screenshot of the window instead: $shot"
  echo "To take one yourself: VCL_SCREENSHOT=file.png VCL_SCREENSHOT_EXIT=1 $program"
  VCL_SCREENSHOT="$shot" VCL_SCREENSHOT_EXIT=1 QT_QPA_PLATFORM=offscreen "$program" "$@"
  exit 0
fi
exec "$program" "$@"
