# Shell helpers for tests that read the game as a screen reader does, over
# the accessibility bus (AT-SPI). Source this file, call in_own_dbus_session,
# then source game-session.sh, whose helpers these use.

# Runs the calling script again inside a D-Bus session of its own, unless it
# already is; the session ends with the script.
in_own_dbus_session() {
    if [ -z "${ZUMONAPPA_OWN_DBUS_SESSION:-}" ]; then
        ZUMONAPPA_OWN_DBUS_SESSION=1 exec dbus-run-session -- bash "$0" "$@"
    fi
}

# Starts the accessibility bus on the display, as a desktop does, and turns
# the screen reader flag on, as a screen reader does. Sets ATSPI_BUS to the
# bus's address. Call after start_xvfb.
start_accessibility_bus() {
    export XDG_RUNTIME_DIR="$SESSION_DIR/runtime" HOME="$SESSION_DIR/home"
    mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$HOME"
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    ACCESSIBILITY_BUS_PID=$!
    ATSPI_BUS=
    for _ in $(seq 50); do
        ATSPI_BUS=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
            --method org.a11y.Bus.GetAddress 2>/dev/null | sed "s/^('\(.*\)',)$/\1/")
        [ -n "$ATSPI_BUS" ] && break
        sleep 0.1
    done
    [ -n "$ATSPI_BUS" ] || fail "the accessibility bus did not start"
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled "<true>" >/dev/null ||
        fail "the screen reader flag could not be set"
}

end_accessibility_bus() {
    [ -n "${ACCESSIBILITY_BUS_PID:-}" ] && kill "$ACCESSIBILITY_BUS_PID" 2>/dev/null
}

# A method call on object $2 of bus name $1 on the accessibility bus.
spi_call() {
    gdbus call --address "$ATSPI_BUS" --dest "$1" --object-path "$2" --method "$3" "${@:4}" </dev/null
}

spi_property() {
    spi_call "$1" "$2" org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible "$3" |
        sed "s/^(<'\(.*\)'>,)$/\1/"
}

# The children of object $2 of bus name $1, one "bus path" a line; a child
# that is no object (its path ends in /null) is left out.
spi_children() {
    spi_call "$1" "$2" org.a11y.atspi.Accessible.GetChildren |
        grep -o "('[^']*', \(objectpath \)\?'[^']*')" |
        sed "s/('\([^']*\)', \(objectpath \)\?'\([^']*\)')/\1 \3/" | grep -v '/null$'
}

# Prints object $2 of bus name $1 and everything under it, one line each:
# depth, role, name, description, bus name and path, separated by tabs.
spi_tree() {
    local bus=$1 path=$2 depth=${3:-0} role child_bus child_path
    role=$(spi_call "$bus" "$path" org.a11y.atspi.Accessible.GetRoleName | sed "s/^('\(.*\)',)$/\1/")
    printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$depth" "$role" "$(spi_property "$bus" "$path" Name)" \
        "$(spi_property "$bus" "$path" Description)" "$bus" "$path"
    spi_children "$bus" "$path" | while read -r child_bus child_path; do
        spi_tree "$child_bus" "$child_path" $((depth + 1))
    done
}

# What a screen reader can do with object $2 of bus name $1: the AT-SPI
# interfaces it offers, and its actions, one a line.
spi_offers() {
    spi_call "$1" "$2" org.a11y.atspi.Accessible.GetInterfaces | grep -o "org\.a11y\.atspi\.[A-Za-z]*"
    spi_call "$1" "$2" org.a11y.atspi.Action.GetActions 2>/dev/null | grep -o "('[^']*'," | sed "s/^('\(.*\)',$/action \1/"
}

# Everything a screen reader sees of the applications on the bus.
screen_reader_view() {
    spi_tree org.a11y.atspi.Registry /org/a11y/atspi/accessible/root
}

# Starts Orca, Debian's screen reader, as a Japanese player runs it, and
# waits until it listens. Without a speech server or a braille display it
# still writes every line it would speak to its debug log, here a line at a
# time. Call after start_accessibility_bus; end_screen_reader stops it.
start_screen_reader() {
    SCREEN_READER_LOG="$SESSION_DIR/orca.log"
    local settings="$HOME/.local/share/orca"
    mkdir -p "$settings"
    cat >"$settings/user-settings.conf" <<'SETTINGS'
{"general": {"speechServerFactory": "", "enableBraille": false},
 "profiles": {"default": {"profile": ["Default", "default"], "speechServerFactory": "", "enableBraille": false}},
 "pronunciations": {}, "keybindings": {}}
SETTINGS
    cat >"$settings/orca-customizations.py" <<'CUSTOMIZATIONS'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
CUSTOMIZATIONS
    # Orca will not start beside another of the same user, such as the
    # player's own or one still ending: this one finds none, and has buses of
    # its own.
    mkdir -p "$SESSION_DIR/bin"
    printf '#!/bin/sh\n' >"$SESSION_DIR/bin/pgrep"
    chmod +x "$SESSION_DIR/bin/pgrep"
    PATH="$SESSION_DIR/bin:$PATH" XDG_DATA_HOME="$HOME/.local/share" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 LANGUAGE=ja \
        timeout -k 5 300 orca --debug-file "$SCREEN_READER_LOG" </dev/null >"$SESSION_DIR/orca.out" 2>&1 &
    SCREEN_READER_PID=$!
    for _ in $(seq 200); do
        grep -q "ORCA: Startup complete" "$SCREEN_READER_LOG" 2>/dev/null && return 0
        kill -0 "$SCREEN_READER_PID" 2>/dev/null || break
        sleep 0.1
    done
    fail "Orca did not start: $(tail -n 5 "$SESSION_DIR/orca.out")"
}

# Ends Orca (the child of the timeout that bounds it) and its timeout.
end_screen_reader() {
    [ -n "${SCREEN_READER_PID:-}" ] || return 0
    pkill -KILL -P "$SCREEN_READER_PID"
    kill "$SCREEN_READER_PID" 2>/dev/null
}

# Every line Orca has spoken so far, one a line.
spoken_lines() {
    sed -n "s/^.* - SPEECH OUTPUT: '//p" "$SCREEN_READER_LOG" | sed "s/'{.*$//; s/' voice=.*$//"
}

# How many lines Orca has spoken so far.
spoken_count() {
    spoken_lines | wc -l
}

# The lines Orca spoke after its first $1.
spoken_since() {
    spoken_lines | tail -n +$(($1 + 1))
}

# Waits up to $2 seconds for Orca to speak a line holding $1, after its
# first $3 lines if given.
wait_for_speech() {
    for _ in $(seq $(($2 * 10))); do
        spoken_since "${3:-0}" | grep -qF -- "$1" && return 0
        sleep 0.1
    done
    return 1
}

# Fails unless Orca speaks a line holding $1 within 10 seconds (fail comes from game-session.sh), after its
# first $3 lines if given; $2 says what it is.
expect_spoken() {
    wait_for_speech "$1" 10 "${3:-0}" ||
        fail "Orca did not speak $2 (\"$1\"). It spoke:
$(spoken_lines | sed 's/^/  /')"
}

# Waits until Orca has said nothing new for $1 seconds (at most $2 seconds in
# all), so that what comes next is not mixed with speech still on its way.
wait_for_quiet() {
    local heard settled=0
    heard=$(spoken_count)
    for _ in $(seq $(($2 * 10))); do
        sleep 0.1
        if [ "$(spoken_count)" -ne "$heard" ]; then
            heard=$(spoken_count)
            settled=0
        elif [ $((settled += 1)) -ge $(($1 * 10)) ]; then
            return 0
        fi
    done
    return 1
}
