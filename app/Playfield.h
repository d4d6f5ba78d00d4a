#pragma once

#include <QImage>
#include <QWidget>
#include <array>

// One picture of the scene: where it stands and how it is drawn.
struct ScenePicture {
    QRect bounds;
    QImage image;  // 32-bit RGB, or null for none
    bool visible = false;
    bool autoSize = false;      // takes each picture's size, keeping left and top
    bool transparent = false;   // the colour of the bottom-left pixel is not drawn
    bool proportional = false;  // scaled to the largest fit keeping the aspect ratio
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

    const ScenePicture& picture(Picture id) const { return pictures_[id]; }
    void place(Picture id, const QRect& bounds, const QImage& image, bool visible);
    void setOptions(Picture id, bool autoSize, bool transparent, bool proportional);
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

    // Where a proportional picture lands: truncated to whole pixels, top-left anchored.
    static QRect proportionalRect(const QRect& bounds, const QSize& pictureSize);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The image to draw on; an empty one gets a white one of its size first.
    QImage& surface(Picture id);
    const QImage& transparentImage(Picture id) const;
    void invalidate(Picture id);

    std::array<ScenePicture, kPictureCount> pictures_;
    // Transparent copies, made again only when the picture changes.
    mutable std::array<QImage, kPictureCount> transparentCache_;
    mutable std::array<qint64, kPictureCount> transparentCacheKey_{};
};
