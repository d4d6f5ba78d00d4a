/*
 * Steps the banner down from -80 by 5; the tick at 90 reports rest.
 */
#include "BannerCourse.h"

namespace {

constexpr int kSlideStep = 5;
constexpr int kRestY = 88;

} // namespace

BannerFrame BannerCourse::tick()
{
    const BannerFrame frame{bannerY_, bannerY_ >= kRestY};
    bannerY_ += kSlideStep;
    return frame;
}
