#!/usr/bin/env bash
# Starts a bus of its own, the server on it with DICTIONARY (headless: no window on a screen),
# changes the dictionary through a client without saving, then kills the bus under the server.
# Prints what the server wrote on its error output, then "ended" when it ended within 10 s or
# "still running" (and stops it) when not.
#
#   lose-bus.sh SERVER DICTIONARY
set -uo pipefail
server_program=$1
dictionary=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/tml-lost-bus.XXXXXX")
trap 'rm -rf "$work"' EXIT

cat >"$work/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$work/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
dbus-daemon --config-file="$work/bus.conf" --nofork --nopidfile </dev/null &
daemon=$!
for _ in $(seq 100); do
  [ -S "$work/bus" ] && break
  sleep 0.1
done
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/bus"
export VCL_BACKEND=headless

"$server_program" "$dictionary" 2>"$work/server.err" &
server=$!
PATH=/usr/bin:$PATH timeout 20 python3 - <<'PY'
import time
import dbus

bus = dbus.SessionBus()
name = "org.tmllang.Automation.lexdesk.TmlLangLexDesk"
while not bus.name_has_owner(name):
    time.sleep(0.05)
factory = dbus.Interface(bus.get_object(name, "/org/tmllang/Automation/Factory"), "org.tmllang.Automation.Factory")
path = factory.CreateObject("{5D0B7E31-2C94-4A6F-8E1D-73B9C04A1E21}")
lexdesk = dbus.Interface(bus.get_object(name, path), "org.tmllang.Automation.lexdesk.ITmlLangLexDesk")
lexdesk.AddLanguage("Unsaved")
assert lexdesk.IndexOfLang("Unsaved") >= 0
factory.Release(path)
PY

kill "$daemon"
wait "$daemon" 2>/dev/null
for _ in $(seq 100); do
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
cat "$work/server.err"
if kill -0 "$server" 2>/dev/null; then
  echo "still running"
  kill -9 "$server"
else
  echo "ended"
fi
