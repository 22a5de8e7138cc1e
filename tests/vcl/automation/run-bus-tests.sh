#!/usr/bin/env bash
# Runs the automation layer's end-to-end tests on a private session bus: starts a dbus-daemon
# whose activation folder, registry and data folder are temporary, runs the tests against it, and
# always stops the daemon again (the servers it started end when their bus goes away).
#
# Usage: run-bus-tests.sh <bus test program> <test server program> [test arguments...]
set -euo pipefail

tests=$(realpath "$1")
server=$(realpath "$2")
shift 2

work=$(mktemp -d "${TMPDIR:-/tmp}/tml-bus.XXXXXX")
daemon=
cleanup() {
  if [ -n "$daemon" ]; then
    kill "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
  fi
  # A server the daemon started may still be writing its settings into the folder while it ends
  # with its bus; the folder goes once it is quiet, and a leftover never fails the tests.
  for _ in $(seq 50); do
    rm -rf "$work" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "run-bus-tests: could not remove $work" >&2
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

mkdir -p "$work/data/dbus-1/services" "$work/config"
cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$work/data/dbus-1/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
  <limit name="service_start_timeout">10000</limit>
</busconfig>
EOF

# The daemon, the servers it starts and the tests share this environment.
export XDG_DATA_HOME="$work/data"
export VCL_CONFIG_HOME="$work/config"
# TMLTEST_BACKEND=qt runs the tests and the servers on the Qt backend (offscreen) instead.
export VCL_BACKEND="${TMLTEST_BACKEND:-headless}"
export QT_QPA_PLATFORM=offscreen
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
unset DBUS_STARTER_ADDRESS DBUS_STARTER_BUS_TYPE
export TMLTEST_PRIVATE_BUS=1
export TMLTEST_SERVER="$server"
export TMLTEST_START_DELAY_MS=300

dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile </dev/null &
daemon=$!
for _ in $(seq 100); do
  [ -S "$work/bus" ] && break
  sleep 0.1
done
if [ ! -S "$work/bus" ]; then
  echo "run-bus-tests: dbus-daemon did not start" >&2
  exit 1
fi

"$tests" "$@"
