/*
 * Renders impulse responses and measures them. For each channel, renderChannel adds a decaying
 * noise tail to a single unit impulse, runs the sum through the equaliser and fades the end. The
 * result depends only on the design's fields, and the two measuring functions work on any sample
 * vector.
 */
#include "ImpulseResponseDesign.h"

#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

/** A fixed-seed noise source, so that the response is the same on every
    machine and every run. */
class Noise
{
public:
    // Zero is replaced because these shifts and XORs would keep a zero state at zero for ever.
    explicit Noise (std::uint32_t seed) : state (seed != 0 ? seed : 1u) {}

    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (double) state / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state;
};

std::vector<double> renderChannel (const ImpulseResponseDesign& design, std::uint32_t seed)
{
    Noise noise (seed);
    // A copy, so each channel starts with the design's filter history and the design itself stays
    // unchanged.
    auto filters = design.equaliser;
    std::vector<double> response ((size_t) design.numFrames);

    const auto onsetSeconds = 0.0004;
    const auto fadeFrames = design.numFrames / 4;
    double smoothed = 0.0;

    for (int n = 0; n < design.numFrames; ++n)
    {
        const auto t = n / design.sampleRate;
        // The constant is ln(1000), so the tail is down to 0.001, or -60 dB, at tailDecaySeconds.
        // That time must be above 0, or the first sample divides 0 by 0.
        const auto envelope = std::exp (-6.907755278982137 * t / design.tailDecaySeconds)
                              * (1.0 - std::exp (-t / onsetSeconds));
        smoothed = design.tailDarkening * smoothed + (1.0 - design.tailDarkening) * noise.next();

        auto x = (n == 0 ? 1.0 : 0.0) + design.tailLevel * envelope * smoothed;

        for (auto& f : filters)
            x = f.process (x);

        // The last quarter fades out, so the truncated end does not click.
        const auto fromEnd = design.numFrames - 1 - n;
        // With 1024 frames the last 256 fade, ending at exactly 0. Under 4 frames fadeFrames is 0
        // and the division is never reached.
        if (fromEnd < fadeFrames)
            x *= 0.5 - 0.5 * std::cos (pi * fromEnd / fadeFrames);

        response[(size_t) n] = x;
    }

    return response;
}
} // namespace

ImpulseResponseDesign::Channels ImpulseResponseDesign::render() const
{
    Channels channels;

    // Channel 0 uses the seed itself; the others are offset so their tails differ.
    for (int c = 0; c < numChannels; ++c)
        channels.push_back (renderChannel (*this, seed + 7919u * (std::uint32_t) c));

    return channels;
}

double ImpulseResponseDesign::magnitudeAt (const std::vector<double>& response, double sampleRate, double frequency)
{
    const auto w = 2.0 * pi * frequency / sampleRate;
    double re = 0.0, im = 0.0;

    for (size_t n = 0; n < response.size(); ++n)
    {
        re += response[n] * std::cos (w * (double) n);
        im -= response[n] * std::sin (w * (double) n);
    }

    return std::sqrt (re * re + im * im);
}

double ImpulseResponseDesign::rootSumSquare (const std::vector<double>& response)
{
    double sum = 0.0;

    for (auto x : response)
        sum += x * x;

    return std::sqrt (sum);
}
