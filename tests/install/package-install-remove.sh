#!/bin/bash
# Installs the Debian package with dpkg into a scratch root, plays the game
# it installed as a player who is not root, started by its desktop entry,
# then removes the package and checks that nothing of it is left. The
# scratch root's package database lists this machine's installed packages,
# so dpkg checks the package's dependencies against what the installed game
# really runs with here.
# Usage: package-install-remove.sh PACKAGE APP_ID
source "$(dirname "$0")/player-session.sh"
PACKAGE=$1
APP_ID=$2

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing a package with dpkg needs root"
    exit 77
fi
[ -f "$PACKAGE" ] || fail "no package $PACKAGE"

ROOT="$SESSION_DIR/root"
DATABASE="$ROOT/var/lib/dpkg"
run_dpkg() {
    PATH=/usr/sbin:/usr/bin:/sbin:/bin dpkg --root="$ROOT" "$@" >"$SESSION_DIR/dpkg.log" 2>&1 ||
        fail "dpkg $*: $(cat "$SESSION_DIR/dpkg.log")"
    ! grep -i 'warning' "$SESSION_DIR/dpkg.log" || fail "dpkg $* warned"
}

# Every path in the scratch root outside dpkg's own database.
files_in_root() {
    find "$ROOT" -mindepth 1 \( -path "$ROOT/var" -o -path "$ROOT/var/lib" -o -path "$DATABASE" \) -prune -o \
        -printf '/%P\n' | sort
}

# The packages installed here, less their file lists' contents and scripts,
# and less any zumonappa installed here.
mkdir -p "$DATABASE/info" "$DATABASE/updates" "$DATABASE/triggers"
awk -v RS= -v ORS='\n\n' '/\nStatus: install ok installed\n/ && !/^Package: zumonappa\n/' \
    /var/lib/dpkg/status >"$DATABASE/status"
dpkg-query --admindir="$DATABASE" -W -f='${binary:Package}\n' | while read -r name; do
    : >"$DATABASE/info/$name.list"
done

run_dpkg --install "$PACKAGE"
[ "$(dpkg-query --admindir="$DATABASE" -W -f='${db:Status-Status}' zumonappa)" = installed ] ||
    fail "dpkg does not list the package as installed"
dpkg-query --admindir="$DATABASE" -L zumonappa | grep -v '^/\.$' | sort >"$SESSION_DIR/owned"
files_in_root >"$SESSION_DIR/installed"
cmp -s "$SESSION_DIR/owned" "$SESSION_DIR/installed" ||
    fail "the scratch root differs from the package's files: $(diff "$SESSION_DIR/owned" "$SESSION_DIR/installed")"

start_xvfb
make_player
LAUNCHER=$(launcher_of "$ROOT/usr/share/applications/$APP_ID.desktop" "$ROOT")
[ -x "$LAUNCHER" ] || fail "the desktop entry starts '$LAUNCHER', which is no program"
DATA_FOLDER="$(dirname "$(readlink -f "$LAUNCHER")")/data"
"${AS_PLAYER[@]}" test -w "$DATA_FOLDER" && fail "the player can write the installed data folder"
# A data folder of the player's choosing. Stage 3 and bytes past the four
# that count: only a save at the close leaves exactly the four bytes (stage 1
# would have nothing to save).
PLAYER_DATA="$PLAYER_HOME/data"
RECORD="$PLAYER_DATA/$APP_ID/record.dat"
"${AS_PLAYER[@]}" mkdir -p "$(dirname "$RECORD")"
printf '\003\000\000\000older' | "${AS_PLAYER[@]}" tee "$RECORD" >/dev/null

start_as_player "$LAUNCHER" XDG_DATA_HOME="$PLAYER_DATA"
window=$(wait_for_window "ズモナッパ" 10) || fail "the installed game showed no window"
answer_prompt Return "resume the player's stage 3"
# The start tick comes about two seconds after launch; a busy machine may be slower.
expect_board_without_error_box "$window" 20
close_from_the_menu "$window"
answer_prompt Return "save at the close"
wait_for_exit 10 || fail "the game did not end after the save"
[ "$EXIT_CODE" -eq 0 ] || fail "exit code $EXIT_CODE"
printf '\003\000\000\000' | cmp -s - "$RECORD" || fail "the player's record holds $(od -An -tx1 "$RECORD")"
[ "$(stat -c %U "$RECORD")" = "$PLAYER" ] || fail "the record is not the player's own"
files_in_root | cmp -s - "$SESSION_DIR/installed" ||
    fail "the game changed the installed files: $(files_in_root | diff "$SESSION_DIR/installed" -)"

run_dpkg --remove zumonappa
left=$(files_in_root)
[ -z "$left" ] || fail "left after the removal: $left"
traces=$(find "$DATABASE/info" -name 'zumonappa.*')
[ -z "$traces" ] || fail "dpkg's database keeps $traces"
dpkg-query --admindir="$DATABASE" -W zumonappa >/dev/null 2>&1 && fail "dpkg still knows the package"
[ -f "$RECORD" ] || fail "the removal took the player's record"
echo "1 passed, 0 failed"
