#!/usr/bin/env bash
# The programs' command lines: --help and unknown options of every program; of the examples,
# backends that cannot show the windows and screenshots into a folder that is missing or cannot
# be made; boxes that nobody can answer in a screenshot run and under the headless backend.
#
#   run-example-tests.sh MULTILINGUAL_EXAMPLE CONTROLS_EXAMPLE LEXDESK IDE_HOST LTFEDITOR
set -uo pipefail
multilingual=$1
controls=$2
lexdesk=$3
ide_host=$4
ltfeditor=$5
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

# The usage goes to standard output for --help, to standard error with the complaint otherwise.
for program in "$multilingual" "$controls" "$lexdesk" "$ide_host" "$ltfeditor"; do
  base=$(basename "$program")
  expect "$base --help" 0 "--backend=NAME" sh -c '"$0" --help 2>/dev/null' "$program"
  expect "$base --help names the program" 0 "Usage: $base " sh -c '"$0" --help 2>/dev/null' "$program"
  expect "$base with an unknown option" 2 "unknown option '--bogus'" "$program" --bogus
  expect "$base with an unknown option shows the usage" 2 "Usage: $base " sh -c '"$0" --bogus 2>&1 >/dev/null' \
    "$program"
done

for program in "$multilingual" "$controls"; do
  base=$(basename "$program")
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

# Nobody answers a box: its caption and text go to standard error, the box takes its cancel or
# default answer, and the program ends instead of waiting or aborting.
expect "a screenshot run of a missing project" 1 "Cannot open file $scratch/missing.dpr [nobody can answer: OK]" \
  "$ide_host" --screenshots="$scratch/ide-shots" "$scratch/missing.dpr"
printf '\x18\x00\x00\x00\x05\x00\x00\x00\x04\x00\x00\x00E' >"$scratch/damaged.dic"
expect "a damaged dictionary under the headless backend" 1 "Stream read error. [nobody can answer: OK]" \
  env -u DBUS_SESSION_BUS_ADDRESS "$lexdesk" --backend=headless "$scratch/damaged.dic"

# A server with a screen is used through its window even without a session bus to serve on, as
# `./run.sh lexdesk` starts it on a machine without a display.
expect "lexdesk's screenshot run without a session bus" 0 "screenshot of frmLexDesk written" \
  env -u DBUS_SESSION_BUS_ADDRESS VCL_SCREENSHOT="$scratch/lexdesk.png" VCL_SCREENSHOT_EXIT=1 "$lexdesk" \
  --backend=qt "$scratch/new.dic"

[ "$failures" = 0 ]
