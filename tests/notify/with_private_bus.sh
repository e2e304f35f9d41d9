#!/usr/bin/env bash
# Runs a test program on a private session bus of its own, so that the
# notification service it starts is the only one it can reach. Without
# dbus-run-session the program runs as it is and its bus tests skip.
if command -v dbus-run-session > /dev/null 2>&1; then
  export LOTWICK_PRIVATE_BUS=1
  exec dbus-run-session -- "$@"
fi
exec "$@"
