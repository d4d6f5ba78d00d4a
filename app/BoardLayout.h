#pragma once

#include "AnimationGeometry.h"
#include "Playfield.h"
#include "layout_pictures.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

// Where everything of the board stands, as the layout places it.
namespace BoardLayout {

constexpr QSize kClientSize(506, 414);
constexpr QRect kEndOfBoardButton(384, 304, 81, 33);
constexpr QPoint kSafeButtonsLeftLabel(8, 8);
constexpr int kSafeButtonsLeftLabelWidth = 33;  // right-aligned numbers
constexpr QPoint kStageLabel(296, 8);
constexpr QPoint kFortuneLabel(24, 64);
constexpr int kNormalBannerWidth = 345;
constexpr int kFinalBannerWidth = 465;
// The title screen shows the layout's numbers.
constexpr int kTitleSafeButtonsLeft = 9;
constexpr int kTitleStage = 1;

// Number buttons 1 to 10 by index 0 to 9, three to a row.
QRect numberButton(int index);

struct ScenePicturePlace {
    Playfield::Picture id;
    QRect bounds;
    std::optional<LayoutPicture> picture;  // none: filled at run time
    bool shownAtTitle;
    PictureOptions options;
};

// The scene's pictures, the character and the missile as the animation
// expects them.
std::vector<ScenePicturePlace> scenePictures(const AnimationGeometry& geometry);

}  // namespace BoardLayout
