#!/bin/bash
# Runs the built program at device pixel ratios 1 and 2 and compares them:
# at 2 the window is twice the size, and scaled back down it shows the same
# board and the same end of the missile's animation, nothing cut, moved or
# blacked out; the text of the buttons is drawn at the finer resolution
# (sharp), not enlarged from the coarse one.
# Usage: hidpi-scaling.sh BUILD_DIR
# With SCREENSHOT_DIR set, the screenshots are copied there; docs/screenshot.png
# is board-1.png in 256 colours (convert -dither FloydSteinberg -colors 256).
source "$(dirname "$0")/game-session.sh"
BUILD=$1

# The layout, in the client area's own (logical) pixels.
PLAYFIELD="350x414+0+0"
PICTURES_ONLY="350x300+0+110"
RESET_BUTTON_FACE="390 308"

# True when number $1 meets the awk condition $2, in which it is x.
holds() {
    awk -v x="$1" "BEGIN { exit !($2) }"
}

# RMSE of two pictures of the same size, 0 (same) to 1.
rmse() {
    compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/'
}

# Crops client area $3 (WxH+X+Y) of screenshot $1,
# taken at scale $2, into $4.
crop_client() {
    local shot=$1 scale=$2 w h x y
    IFS='x+' read -r w h x y <<<"$3"
    local top=$(($(identify -format '%h' "$shot") - 414 * scale))
    convert "$shot" -crop "$((w * scale))x$((h * scale))+$((x * scale))+$((top + y * scale))" +repage "$4"
}

# Height of the menu bar of window $1 at scale $2, in its pixels.
menu_height_of() {
    local height
    height=$(xdotool getwindowgeometry "$1" | sed -n 's/.*Geometry: [0-9]*x//p')
    echo $((height - 414 * $2))
}

# Share of a glyph's picture taken by its anti-aliased edge pixels. Text
# drawn at twice the resolution has edges one fine pixel wide, so a smaller
# share; text enlarged from the coarse resolution keeps the share or, smoothed,
# raises it.
edge_share() {
    local lo hi
    lo=$(convert "$1" -colorspace gray -auto-level -threshold 20% -negate -format '%[fx:mean]' info:)
    hi=$(convert "$1" -colorspace gray -auto-level -threshold 80% -negate -format '%[fx:mean]' info:)
    awk -v lo="$lo" -v hi="$hi" 'BEGIN { print hi - lo }'
}

# SIGTERM ends the game as it ends any desktop program.
stop_game() {
    kill "$GAME_PID" 2>/dev/null
    wait_for_exit 10 || fail "the game did not stop"
}

# Plays stage 9 (nine hits in ten) at scale $1 until pressing button 1 is a
# hit, and keeps the dealt board and the lost board as board-$1.png and
# lost-$1.png. The one safe button ends the stage instead; that run is
# played again.
play_to_a_loss() {
    local scale=$1 window attempt x y
    local shot="$SESSION_DIR/shot-$scale.png"
    local button1="$(($(button_left 0) + 22)) $(($(button_top 0) + 22))"
    local button10="$(($(button_left 9) + 22)) $(($(button_top 9) + 22))"
    for attempt in 1 2 3 4 5 6; do
        printf '\011\000\000\000' >"$PROGRAM_DIR/data/record.dat"
        QT_SCALE_FACTOR=$scale start_game
        window=$(wait_for_window "ズモナッパ" 10) || fail "no main window at scale $scale"
        answer_prompt Return "resume stage 9 at scale $scale"
        wait_for_light "$window" "$scale" "$button10" 10 || fail "no board at scale $scale"
        sleep 0.5 # the last repaints of the deal
        screenshot "$window" "$SESSION_DIR/board-$scale.png"
        WINDOW_SIZE[$scale]=$(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p')

        read -r x y <<<"$button1"
        xdotool mousemove --window "$window" $((x * scale)) $(($(menu_height_of "$window" "$scale") + y * scale)) click 1
        sleep 0.5
        screenshot "$window" "$shot"
        if is_light "$(client_pixel "$shot" "$scale" $((x - 15)) $((y - 15)))" 150; then
            wait_for_light "$window" "$scale" "$RESET_BUTTON_FACE" 10 ||
                fail "the missile's animation did not end at scale $scale"
            sleep 0.5
            screenshot "$window" "$SESSION_DIR/lost-$scale.png"
            stop_game
            return 0
        fi
        stop_game
    done
    fail "button 1 was never a hit in $attempt deals of stage 9"
}

declare -A WINDOW_SIZE
start_xvfb 1600x1200x24
make_program_folder "$BUILD"
play_to_a_loss 1
play_to_a_loss 2
if [ -n "${SCREENSHOT_DIR:-}" ]; then
    cp "$SESSION_DIR"/board-?.png "$SESSION_DIR"/lost-?.png "$SCREENSHOT_DIR/"
fi

IFS=x read -r w1 h1 <<<"${WINDOW_SIZE[1]}"
IFS=x read -r w2 h2 <<<"${WINDOW_SIZE[2]}"
[ "$w2" -eq $((2 * w1)) ] && [ "$h2" -eq $((2 * h1)) ] ||
    fail "the window is ${WINDOW_SIZE[2]} at scale 2, ${WINDOW_SIZE[1]} at scale 1"

for state in board lost; do
    convert "$SESSION_DIR/$state-2.png" -filter box -resize 50% "$SESSION_DIR/$state-2-halved.png"
    crop_client "$SESSION_DIR/$state-1.png" 1 "$PLAYFIELD" "$SESSION_DIR/$state-field-1.png"
    crop_client "$SESSION_DIR/$state-2-halved.png" 1 "$PLAYFIELD" "$SESSION_DIR/$state-field-2.png"
    # Measured 0.023; the same picture one pixel off gives 0.10.
    difference=$(rmse "$SESSION_DIR/$state-field-1.png" "$SESSION_DIR/$state-field-2.png")
    holds "$difference" "x < 0.05" || fail "the $state's playfield differs at scale 2 (RMSE $difference)"
done
# The whole window with the menu and the buttons: measured 0.047.
difference=$(rmse "$SESSION_DIR/board-1.png" "$SESSION_DIR/board-2-halved.png")
holds "$difference" "x < 0.07" || fail "the board differs at scale 2 (RMSE $difference)"

expect_ten_buttons "$SESSION_DIR/board-2.png" 2
crop_client "$SESSION_DIR/board-2.png" 2 "$PLAYFIELD" "$SESSION_DIR/field-2.png"
# Pictures enlarged without smoothing come out as blocks of 2 x 2 equal
# pixels (RMSE 0 against such blocks; measured 0.018 smoothed). The area
# below the labels holds pictures only.
crop_client "$SESSION_DIR/board-2.png" 2 "$PICTURES_ONLY" "$SESSION_DIR/pictures-2.png"
convert "$SESSION_DIR/pictures-2.png" -filter box -resize 50% -filter point -resize 200% "$SESSION_DIR/blocks-2.png"
difference=$(rmse "$SESSION_DIR/pictures-2.png" "$SESSION_DIR/blocks-2.png")
holds "$difference" "x > 0.008" || fail "the pictures are not scaled smoothly at scale 2 (RMSE $difference)"
black=$(convert "$SESSION_DIR/field-2.png" -colorspace gray -threshold 4% -negate -format '%[fx:mean]' info:)
holds "$black" "x < 0.001" || fail "black inside the playfield at scale 2 (fraction $black)"

coarse=0
fine=0
for index in 0 1 2 3 4 5 6 7 8 9; do
    face="37x37+$(($(button_left "$index") + 4))+$(($(button_top "$index") + 4))"
    crop_client "$SESSION_DIR/board-1.png" 1 "$face" "$SESSION_DIR/face-1.png"
    crop_client "$SESSION_DIR/board-2.png" 2 "$face" "$SESSION_DIR/face-2.png"
    coarse=$(awk -v a="$coarse" -v b="$(edge_share "$SESSION_DIR/face-1.png")" 'BEGIN { print a + b }')
    fine=$(awk -v a="$fine" -v b="$(edge_share "$SESSION_DIR/face-2.png")" 'BEGIN { print a + b }')
done
# Measured 0.28 at scale 2 against 0.49 at scale 1 over the ten buttons.
holds "$fine" "x < 0.8 * $coarse" ||
    fail "the buttons' text is not sharp at scale 2 (edge share $fine against $coarse)"
echo "1 passed, 0 failed"
