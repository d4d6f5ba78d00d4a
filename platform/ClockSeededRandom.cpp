/*
 * Draws uniform whole numbers from an engine that reseedFromClock() seeds with the milliseconds
 * since midnight.
 */
#include "RandomSource.h"

#include <QTime>

void ClockSeededRandom::reseedFromClock()
{
    engine_.seed(static_cast<std::mt19937::result_type>(QTime::currentTime().msecsSinceStartOfDay()));
}

// n must be at least 1: draw(6) gives 0 to 5.
int ClockSeededRandom::draw(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}
