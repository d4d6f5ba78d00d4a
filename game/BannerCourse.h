#pragma once

// One tick of the banner's course.
struct BannerFrame {
    int bannerY = 0;     // the banner's top this tick
    bool rests = false;  // the banner has come to rest: the board is cleared
};

// The clear banner slides down from above the playfield and comes to rest.
class BannerCourse {
public:
    static constexpr int kStartY = -80;

    BannerFrame tick();

private:
    int bannerY_ = kStartY;
};
