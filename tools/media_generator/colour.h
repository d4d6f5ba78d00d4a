/*
 * A small colour type and the blending helpers that work on it in floating point. The arithmetic
 * does not clamp, so intermediate results may leave 0..255; clamped() and toQColor() bring them
 * back into range.
 */
#pragma once

#include <QColor>
#include <algorithm>
#include <cstddef>

// Linear-ish colour arithmetic in 0..255 floats; the painting code mixes a lot.
struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
// Multiplies with 255 as one: 128 by 128 gives about 64.
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r / 255.f, a.g * b.g / 255.f, a.b * b.b / 255.f}; }

inline float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

inline float smoothstep(float edge0, float edge1, float x)
{
    // The edges must differ, since their distance is the divisor.
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.f - 2.f * t);
}

// t is not clamped; outside 0..1 it runs past the two colours.
inline Rgb mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }

// Screen blend: brightens like light added on top.
inline Rgb screen(Rgb a, Rgb b)
{
    return {255.f - (255.f - a.r) * (255.f - b.r) / 255.f, 255.f - (255.f - a.g) * (255.f - b.g) / 255.f,
            255.f - (255.f - a.b) * (255.f - b.b) / 255.f};
}

inline Rgb clamped(Rgb c)
{
    return {std::clamp(c.r, 0.f, 255.f), std::clamp(c.g, 0.f, 255.f), std::clamp(c.b, 0.f, 255.f)};
}

inline QColor toQColor(Rgb c, float alpha = 1.f)
{
    const Rgb k = clamped(c);
    return QColor(qRound(k.r), qRound(k.g), qRound(k.b), qRound(clamp01(alpha) * 255.f));
}

// Picks a colour from evenly spaced stops, t in [0, 1].
template <std::size_t N>
Rgb ramp(const Rgb (&stops)[N], float t)
{
    const float scaled = clamp01(t) * float(N - 1);
    // The cap keeps i + 1 inside the array at t = 1: five stops give i = 3 and a fraction of 1,
    // the last stop. It takes at least two stops.
    const std::size_t i = std::min<std::size_t>(std::size_t(scaled), N - 2);
    return mix(stops[i], stops[i + 1], scaled - float(i));
}
