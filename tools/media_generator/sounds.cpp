#include "sounds.h"

#include "dsp.h"
#include "prng.h"

#include <cmath>

namespace {

constexpr std::uint64_t kWhistleSeed = 11;
constexpr std::uint64_t kBellSeed = 12;
constexpr std::uint64_t kPealSeed = 13;
constexpr std::uint64_t kBlastSeed = 14;

// A church-bell spectrum: the partials sit at inharmonic ratios of the
// strike tone and the high ones die first.
struct Partial {
    double ratio, amplitude, decaySeconds;
};

const Partial kBellPartials[] = {
    {0.5, 0.30, 0.55},  {1.0, 0.55, 0.48},  {1.183, 0.42, 0.40}, {1.506, 0.22, 0.32},
    {2.0, 0.80, 0.38},  {2.514, 0.26, 0.24}, {2.662, 0.30, 0.22}, {3.011, 0.22, 0.17},
    {4.166, 0.16, 0.12}, {5.433, 0.10, 0.09}, {6.796, 0.07, 0.07},
};

// Adds one bell struck at `start` seconds, its strike tone at `pitchHz`.
void strikeBell(std::vector<float>& out, double start, double pitchHz, double loudness, Prng& random)
{
    const std::size_t first = std::size_t(start * kSampleRate);
    // Each partial is a slightly split pair: the bell's slow warble.
    for (const Partial& partial : kBellPartials) {
        const double f = pitchHz * partial.ratio;
        if (f > kSampleRate * 0.45)
            continue;
        const double split = random.range(0.4, 1.6);
        const double phase = random.range(0, 2 * M_PI);
        for (std::size_t i = first; i < out.size(); ++i) {
            const double t = timeOf(i - first);
            const double decay = std::exp(-t / partial.decaySeconds);
            if (decay < 1e-5)
                break;
            const double envelope = decay * std::min(1.0, t / 0.0015);
            const double tone = std::sin(2 * M_PI * (f - split / 2) * t + phase) +
                                0.6 * std::sin(2 * M_PI * (f + split / 2) * t + phase * 1.7);
            out[i] += float(loudness * partial.amplitude * envelope * tone / 1.6);
        }
    }
    // The clapper's click: a few milliseconds of bright noise.
    HighPass bright(2500.0);
    for (std::size_t i = first; i < std::min(out.size(), first + std::size_t(0.012 * kSampleRate)); ++i) {
        const double t = timeOf(i - first);
        out[i] += float(loudness * 0.35 * std::exp(-t / 0.002) * bright.process(float(random.signedUnit())));
    }
}

} // namespace

std::vector<float> fallingWhistle()
{
    std::vector<float> out = silence(1.0);
    Prng random(kWhistleSeed);
    BandPass breath;
    double phase = 0;
    const double from = 2600.0, to = 620.0, glideSeconds = 1.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double vibrato = 1.0 + 0.008 * std::sin(2 * M_PI * 7.0 * t);
        const double pitch = from * std::pow(to / from, t / glideSeconds) * vibrato;
        phase += 2 * M_PI * pitch / kSampleRate;
        const double tone = std::sin(phase) + 0.12 * std::sin(2 * phase) + 0.04 * std::sin(3 * phase);
        const double air = breath.process(float(random.signedUnit()), pitch, 8.0);
        // It swells as it comes closer.
        const double envelope = std::min(1.0, t / 0.06) * (0.55 + 0.45 * t);
        out[i] = float(envelope * (tone + 0.9 * air));
    }
    fadeOutTail(out, 0.06);
    return out;
}

std::vector<float> bellStroke()
{
    std::vector<float> out = silence(1.8);
    Prng random(kBellSeed);
    strikeBell(out, 0.0, 784.0, 1.0, random);
    fadeOutTail(out, 0.25);
    return out;
}

std::vector<float> bellPeal()
{
    std::vector<float> out = silence(2.8);
    Prng random(kPealSeed);
    // A descending major scale, then the tonic chord together.
    const double scale[] = {1046.5, 987.8, 880.0, 784.0, 698.5, 659.3, 587.3, 523.3};
    double start = 0.0;
    for (double pitch : scale) {
        strikeBell(out, start + random.range(-0.008, 0.008), pitch, 0.75, random);
        start += 0.19;
    }
    for (double pitch : {523.3, 659.3, 784.0, 1046.5})
        strikeBell(out, start + 0.12 + random.range(0.0, 0.01), pitch, 0.4, random);
    fadeOutTail(out, 0.3);
    return out;
}

std::vector<float> explosion()
{
    std::vector<float> out = silence(1.5);
    Prng random(kBlastSeed);
    LowPass blastFilter, rumbleFilter, rumbleBody;
    HighPass dcBlock(25.0);
    double thumpPhase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = timeOf(i);
        const double attack = std::min(1.0, t / 0.003);

        // A low sine that drops in pitch: the body blow.
        thumpPhase += 2 * M_PI * (38.0 + 80.0 * std::exp(-t / 0.08)) / kSampleRate;
        const double thump = std::tanh(1.6 * std::sin(thumpPhase)) * std::exp(-t / 0.2);

        // Noise whose brightness closes quickly: the blast.
        const double white = random.signedUnit();
        const double blast =
            blastFilter.process(float(white), 180.0 + 4200.0 * std::exp(-t / 0.09)) * std::exp(-t / 0.3);

        // Dark noise that swells and rolls away: the rumble.
        const double flutter = 0.75 + 0.25 * std::sin(2 * M_PI * 9.0 * t + 3.0 * std::sin(2 * M_PI * 1.3 * t));
        const double rumble = rumbleBody.process(rumbleFilter.process(float(white), 400.0), 160.0) * 6.0 *
                              std::min(1.0, t / 0.08) * std::exp(-t / 0.45) * flutter;

        // A few sharp crackles in the first half second.
        const double crackle = (t < 0.5 && random.uniform() < 0.0015) ? random.signedUnit() * (1.0 - 2.0 * t) : 0.0;

        out[i] = dcBlock.process(float(attack * (0.9 * thump + 1.3 * blast + 1.4 * rumble + 0.6 * crackle)));
    }
    fadeOutTail(out, 0.15);
    return out;
}
