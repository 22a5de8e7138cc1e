#!/usr/bin/env bash
# The example programs' command lines: --help, unknown options, backends that cannot show the
# windows, and screenshots into a folder that is missing or cannot be made.
#
#   run-example-tests.sh MULTILINGUAL_EXAMPLE CONTROLS_EXAMPLE
set -uo pipefail
multilingual=$1
controls=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export VCL_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/data" QT_QPA_PLATFORM=offscreen
unset VCL_BACKEND
failures=0

# expect NAME EXIT-CODE TEXT-IN-OUTPUT COMMAND...
expect() {
  local name=$1 code=$2 text=$3
  shift 3
  local output status
  output=$(timeout 120 "$@" 2>&1)
  status=$?
  if [ "$status" != "$code" ] || [[ "$output" != *"$text"* ]]; then
    echo "FAILED: $name: exit $status (expected $code), output:"
    echo "$output" | head -20
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

for program in "$multilingual" "$controls"; do
  base=$(basename "$program")
  expect "$base --help" 0 "--backend" "$program" --help
  expect "$base with an unknown option" 2 "unknown argument '--bogus'" "$program" --bogus
  expect "$base with an argument" 2 "unknown argument 'file.txt'" "$program" file.txt
  expect "$base --backend=headless" 2 "headless backend has no screen" "$program" --backend=headless
  expect "$base VCL_BACKEND=headless" 2 "headless backend has no screen" env VCL_BACKEND=headless "$program"
  expect "$base --backend=gtk" 2 "the backend 'gtk' is not available in this program: qt or headless" \
    "$program" --backend=gtk
done

expect "an option without its value" 2 "the option '--language' needs a value" "$multilingual" --language
expect "an unknown language" 2 "unknown language 'Klingon'" "$multilingual" --language=Klingon
expect "screenshots into a missing folder" 0 "written: $scratch/shots/deeper/rteditor-french.png" \
  "$multilingual" --screenshots="$scratch/shots/deeper"
count=$(ls "$scratch/shots/deeper"/*.png 2>/dev/null | wc -l)
if [ "$count" != 18 ]; then
  echo "FAILED: $count screenshots instead of 18"
  failures=$((failures + 1))
fi
touch "$scratch/a-file"
expect "screenshots where no folder can be made" 1 "cannot make the folder" \
  "$multilingual" --screenshots="$scratch/a-file/shots"

[ "$failures" = 0 ]
