#include "AudioArtwork.h"

#include "ImpulseResponseDesign.h"
#include "WavEncoding.h"

#include <cmath>

namespace
{
constexpr double pi = 3.14159265358979323846;

struct Tail
{
    double level, decaySeconds, darkening;
};

ImpulseResponseDesign design (double sampleRate, int numFrames, int numChannels,
                              std::vector<Biquad> equaliser, Tail tail, std::uint32_t seed)
{
    ImpulseResponseDesign d;
    d.sampleRate = sampleRate;
    d.numFrames = numFrames;
    d.numChannels = numChannels;
    d.equaliser = std::move (equaliser);
    d.tailLevel = tail.level;
    d.tailDecaySeconds = tail.decaySeconds;
    d.tailDarkening = tail.darkening;
    d.seed = seed;
    return d;
}

// Type A: warm. A little low-end weight, a softened top.
ImpulseResponseDesign warm()
{
    constexpr double fs = 44100.0;
    return design (fs, 3446, 2,
                   { Biquad::lowShelf (fs, 140.0, 0.7, 2.5),
                     Biquad::peak (fs, 420.0, 0.9, 0.8),
                     Biquad::highShelf (fs, 7000.0, 0.7, -3.0),
                     Biquad::lowPass (fs, 17500.0, 0.6) },
                   { 0.008, 0.09, 0.6 }, 0x5eed0a01u);
}

// Type B: bright. Leaner lows, an open, airy top.
ImpulseResponseDesign bright()
{
    constexpr double fs = 44100.0;
    return design (fs, 689, 2,
                   { Biquad::lowShelf (fs, 90.0, 0.7, -1.5),
                     Biquad::peak (fs, 4500.0, 0.8, 1.5),
                     Biquad::highShelf (fs, 9000.0, 0.7, 3.0) },
                   { 0.02, 0.012, 0.0 }, 0x5eed0b02u);
}

// Type C: forward. Presence in the upper mids, slightly reined-in extremes.
ImpulseResponseDesign forward()
{
    constexpr double fs = 96000.0;
    return design (fs, 1024, 1,
                   { Biquad::lowShelf (fs, 180.0, 0.7, -1.5),
                     Biquad::peak (fs, 2200.0, 0.9, 3.0),
                     Biquad::peak (fs, 5000.0, 1.2, 1.0),
                     Biquad::highShelf (fs, 13000.0, 0.7, -2.5),
                     Biquad::lowPass (fs, 22000.0, 0.7) },
                   { 0.015, 0.008, 0.3 }, 0x5eed0c03u);
}

void scale (ImpulseResponseDesign::Channels& channels, double factor)
{
    for (auto& channel : channels)
        for (auto& x : channel)
            x *= factor;
}

double peak (const ImpulseResponseDesign::Channels& channels)
{
    double result = 0.0;

    for (const auto& channel : channels)
        for (auto x : channel)
            result = std::max (result, std::abs (x));

    return result;
}

/** The type stage's fixed gains around each response (input before the tape
    model, output after the convolution). */
struct UnitGains
{
    double input, output;
};

constexpr UnitGains typeAGains { 3.6, 3.0 }, typeBGains { 4.5, 9.0 }, typeCGains { 4.0, 10.5 };

/** The convolution resamples the B and C responses (only their first
    channel is used) to the host rate and then rescales them to this
    root-sum-square; A keeps its own level at any rate. */
constexpr double normalisedRootSumSquare = 0.125;
constexpr double referenceHostRate = 44100.0;
constexpr double referenceFrequency = 1000.0;

double unitGainWhenNormalised (const ImpulseResponseDesign::Channels& response, double sampleRate, UnitGains gains)
{
    // Resampling a band-limited response scales its gain by the rate ratio
    // and its root-sum-square by the square root of it.
    const auto& first = response.front();
    return gains.input * gains.output * normalisedRootSumSquare
           * ImpulseResponseDesign::magnitudeAt (first, sampleRate, referenceFrequency)
           / ImpulseResponseDesign::rootSumSquare (first)
           * std::sqrt (referenceHostRate / sampleRate);
}

/** A logarithmic sine sweep over the audio band with short fades, the same
    in both channels. */
ImpulseResponseDesign::Channels analysisSweep()
{
    constexpr double fs = 44100.0, f0 = 20.0, f1 = 20000.0, level = 0.5;
    constexpr int numFrames = 16396, fadeFrames = 441;

    const auto duration = numFrames / fs;
    const auto rate = std::log (f1 / f0);
    std::vector<double> sweep ((size_t) numFrames);

    for (int n = 0; n < numFrames; ++n)
    {
        const auto t = n / fs;
        const auto phase = 2.0 * pi * f0 * duration / rate * (std::exp (t / duration * rate) - 1.0);
        const auto edge = std::min (n, numFrames - 1 - n);
        const auto fade = edge < fadeFrames ? 0.5 - 0.5 * std::cos (pi * edge / fadeFrames) : 1.0;
        sweep[(size_t) n] = level * fade * std::sin (phase);
    }

    return { sweep, sweep };
}

void write (const juce::File& folder, const char* fileName, const juce::MemoryBlock& data)
{
    folder.getChildFile (fileName).replaceWithData (data.getData(), data.getSize());
}
} // namespace

void writeAudioResources (const juce::File& folder)
{
    const auto designA = warm(), designB = bright(), designC = forward();
    auto a = designA.render(), b = designB.render(), c = designC.render();

    // B and C are rescaled by the convolution anyway; stored at -6 dBFS they
    // keep headroom and resolution.
    scale (b, 0.5 / peak (b));
    scale (c, 0.5 / peak (c));

    // A keeps its stored level, so it is set to give the unit the same gain
    // at the reference frequency as B and C have on average.
    const auto targetA = 0.5 * (unitGainWhenNormalised (b, designB.sampleRate, typeBGains)
                                + unitGainWhenNormalised (c, designC.sampleRate, typeCGains))
                         / (typeAGains.input * typeAGains.output);
    scale (a, targetA / ImpulseResponseDesign::magnitudeAt (a.front(), designA.sampleRate, referenceFrequency));

    write (folder, "analysis.wav", WavEncoding::pcm (analysisSweep(), 44100.0, 24));
    write (folder, "KESTRANE_A.wav", WavEncoding::pcm (a, designA.sampleRate, 24));
    write (folder, "KESTRANE_B.wav", WavEncoding::pcm (b, designB.sampleRate, 24));
    write (folder, "KESTRANE_C.wav", WavEncoding::extensibleMono16 (c.front(), designC.sampleRate));
}
