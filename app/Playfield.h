#pragma once

#include <QFlags>
#include <QImage>
#include <QWidget>
#include <array>

// How a picture of the scene is drawn.
enum class PictureOption {
    AutoSize = 1,      // takes each picture's size, keeping left and top
    Transparent = 2,   // the colour of the bottom-left pixel is not drawn
    Proportional = 4,  // scaled to the largest fit keeping the aspect ratio
};
Q_DECLARE_FLAGS(PictureOptions, PictureOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(PictureOptions)

// One picture of the scene: where it stands and how it is drawn.
struct ScenePicture {
    QRect bounds;
    QImage image;  // 32-bit RGB, or null for none
    bool visible = false;
    PictureOptions options;
};

// The playfield and everything drawn on it: the landscape with the missile
// or the banner composed into it, the character, the explosion, the game-over
// picture and the title pictures, painted in that order from QImage buffers.
// The sprites, their masks, the clean landscape and the back buffer are
// never shown: a frame is composed from them.
class Playfield : public QWidget {
    Q_OBJECT
public:
    // In painting order; those after Logo are never painted.
    enum Picture {
        Landscape,
        Character,
        Explosion,
        GameOver,
        Title,
        Logo,
        CleanLandscape,
        BackBuffer,
        MissileSprite,
        MissileMask,
        BannerSprite,
        BannerMask,
        kPictureCount
    };

    explicit Playfield(QWidget* parent);

    const ScenePicture& picture(Picture id) const;
    void place(Picture id, const QRect& bounds, const QImage& image, bool visible);
    void setOptions(Picture id, PictureOptions options);
    void setImage(Picture id, const QImage& image);  // a null image empties it
    void setShown(Picture id, bool visible);
    void moveTo(Picture id, const QPoint& topLeft);
    void setWidth(Picture id, int width);
    void setHeight(Picture id, int height);

    // One animation frame: the clean landscape and the sprite through its
    // mask at height y, composed in the back buffer. The landscape on screen
    // is repainted at once and only then takes the new frame, so the screen
    // shows each frame one tick late, as the player has always seen it.
    void composeFrame(Picture sprite, Picture mask, int y);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The image to draw on; an empty one gets a white one of its size first.
    QImage& surface(Picture id);
    const QImage& transparentImage(Picture id) const;
    void invalidate(Picture id);
    static void putImage(ScenePicture& picture, const QImage& image);

    std::array<ScenePicture, kPictureCount> pictures_;
    // Transparent copies, made again only when the picture changes.
    mutable std::array<QImage, kPictureCount> transparentCache_;
    mutable std::array<qint64, kPictureCount> transparentCacheKey_{};
};
