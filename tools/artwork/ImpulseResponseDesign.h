#pragma once

#include "Biquad.h"

#include <cstdint>
#include <vector>

/** One voicing of the type stage as an impulse response: a direct impulse
    coloured by a gentle equaliser, plus a short, faint, decaying noise tail
    that gives the response some body. The response starts at its first
    sample, so it adds no delay of its own. */
struct ImpulseResponseDesign
{
    using Channels = std::vector<std::vector<double>>;

    /** The response, one vector per channel, at unit direct level before
        equalisation. Each channel has its own tail, the same equaliser. */
    Channels render() const;

    /** |H(f)| of a response at one frequency. */
    static double magnitudeAt (const std::vector<double>& response, double sampleRate, double frequency);

    /** The square root of the sum of squared samples. */
    static double rootSumSquare (const std::vector<double>& response);

    double sampleRate = 44100.0;
    int numFrames = 0;
    int numChannels = 1;
    std::vector<Biquad> equaliser;
    double tailLevel = 0.0;        // peak of the tail's envelope relative to the direct impulse
    double tailDecaySeconds = 0.0; // time for the tail to fall by 60 dB
    double tailDarkening = 0.0;    // one-pole smoothing of the tail noise, 0 (none) to below 1
    std::uint32_t seed = 1;
};
