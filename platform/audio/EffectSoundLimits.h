#pragma once

#include <QtGlobal>

// What an effect sound may be, checked from its file's header before anything
// is decoded: a small file must not ask for gigabytes once converted to the
// output's 44.1 kHz stereo. A sound outside the limits is silent.
namespace EffectSoundLimits {

inline constexpr int kMostChannels = 2;        // the output is stereo
inline constexpr int kMostBitsPerSample = 32;  // the widest samples the decoder knows
inline constexpr qint64 kLowestRate = 4000;    // below the rates sound files use
inline constexpr qint64 kHighestRate = 96000;  // above it nothing is audible at the output's rate
inline constexpr qint64 kLongestSeconds = 30;  // effect sounds last seconds: 5.3 MB once converted
// The largest file such a sound can need (23 MB of samples), with room for
// other chunks.
inline constexpr qint64 kLargestFile = 24 * 1024 * 1024;

} // namespace EffectSoundLimits
