# Shell helpers for tests that play an installed copy of the game in a real
# window as a player who is not root. Source this file; it sources
# game-session.sh.
source "$(dirname "${BASH_SOURCE[0]}")/../realwindow/game-session.sh"

# Gives the player a home in the session folder and sets PLAYER_HOME, PLAYER
# and AS_PLAYER, the command that runs what follows it as the player, in an
# environment of their own (more NAME=VALUE words may follow it): root plays
# as nobody, anyone else as themselves. setpriv and env each exec the next,
# so a game started this way keeps its pid.
make_player() {
    # The player reaches what lies inside the session folder.
    chmod 711 "$SESSION_DIR"
    PLAYER_HOME="$SESSION_DIR/home"
    mkdir -p "$PLAYER_HOME/runtime"
    chmod 700 "$PLAYER_HOME/runtime"
    AS_PLAYER=(env -i HOME="$PLAYER_HOME" XDG_RUNTIME_DIR="$PLAYER_HOME/runtime" DISPLAY="$DISPLAY"
        LANG=C.UTF-8 PATH=/usr/bin:/bin QT_QPA_PLATFORM=xcb PULSE_SERVER="$PULSE_SERVER")
    PLAYER=$(id -un)
    if [ "$(id -u)" -eq 0 ]; then
        PLAYER=nobody
        chown -R "$PLAYER:nogroup" "$PLAYER_HOME"
        AS_PLAYER=(setpriv --reuid="$PLAYER" --regid=nogroup --clear-groups "${AS_PLAYER[@]}")
    fi
}

# The program that the desktop entry $1 starts: its Exec line, which names
# the program alone, under the root folder $2 (none unless given).
launcher_of() {
    local program
    program=$(sed -n 's/^Exec="\(.*\)"$/\1/p' "$1")
    [ -n "$program" ] || fail "the desktop entry $1 has no Exec line naming a program"
    echo "${2:-}$program"
}

# Starts the program $1 as the player, with the NAME=VALUE words that follow
# added to their environment.
start_as_player() {
    local program=$1
    shift
    "${AS_PLAYER[@]}" "$@" "$program" >"$SESSION_DIR/game.log" 2>&1 &
    GAME_PID=$!
}

# Fails unless window $1 shows a dealt board of ten buttons within $2 seconds,
# with no error box beside it.
expect_board_without_error_box() {
    local windows
    wait_for_light "$1" 1 "$(($(button_left 9) + 6)) $(($(button_top 9) + 6))" "$2" || fail "no board was dealt"
    sleep 0.5
    screenshot "$1" "$SESSION_DIR/board.png"
    expect_ten_buttons "$SESSION_DIR/board.png" 1
    windows=$(xdotool search --onlyvisible --name "^ズモナッパ\$" | wc -l)
    [ "$windows" -eq 1 ] || fail "$((windows - 1)) error box(es) beside the board"
}
