#!/bin/bash
# Runs the given test program in a real window under an Xvfb of its own, on
# an accessibility bus with the screen reader flag on, so that Qt sends its
# accessibility events.
# Usage: run-with-screen-reader.sh TEST_PROGRAM [ARGS...]
REALWINDOW="$(dirname "$0")/../realwindow"
source "$REALWINDOW/screen-reader-session.sh"
in_own_dbus_session "$@"
source "$REALWINDOW/game-session.sh"
trap 'end_accessibility_bus; end_session' EXIT

start_xvfb
start_accessibility_bus
QT_QPA_PLATFORM=xcb "$@"
