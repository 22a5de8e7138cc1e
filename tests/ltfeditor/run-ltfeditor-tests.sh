#!/usr/bin/env bash
# Runs the editor's tests on a private session bus (the automation layer's runner). The editor
# started by the bus runs the script of the file LTFEDITOR_SCRIPT names, which each test writes
# before it opens a window; the file lives in a folder of this run's own.
#
# Usage: run-ltfeditor-tests.sh <test program> <ltfeditor program> [test arguments...]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
scripts=$(mktemp -d "${TMPDIR:-/tmp}/ltfeditor-script.XXXXXX")
trap 'rm -rf "$scripts"' EXIT
export LTFEDITOR_SCRIPT="$scripts/script.txt"
"$here/../vcl/automation/run-bus-tests.sh" "$@"
