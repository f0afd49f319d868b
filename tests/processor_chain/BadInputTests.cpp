#include "BadSamples.h"
#include "ChainHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>

// A glitching plug-in before ours sends NaN, infinities or absurd values for a
// few samples. The output must stay finite, and one second after the last bad
// sample the sound must be that of the same programme without them.

namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 512;
constexpr int badStart = 1000;
constexpr int recoverySamples = 48000;  // one second after the last bad sample
constexpr int measuredSamples = 2400;   // the 50 ms over which the levels are compared
constexpr float allowedDb = 1.0f;

struct Setting
{
    int type; // 0 "Type O", 1 to 3 types A to C
    int oversampling;
    int channels;
    bool linked;
    bool sidechain;
    bool hot; // input gain up and little compression: the type stage gets the glitch at full size
    int release; // "releaseKnob", 1 to 6: the slow and programme-dependent releases too

    juce::String name() const
    {
        const char* types[] = { "TypeO", "TypeA", "TypeB", "TypeC" };
        const char* factors[] = { "OsOff", "Os2x", "Os4x", "Os8x" };
        return juce::String (types[type]) + factors[oversampling]
             + (channels == 1 ? "Mono" : linked ? "Linked" : "Unlinked")
             + (sidechain ? "Sidechain" : "") + (hot ? "Hot" : "") + "Release" + juce::String (release);
    }

    ChainHarness::Settings parameters() const
    {
        return { { "compKnob", hot ? -10.0f : 20.0f },
                 { "inputGainKnob", hot ? 24.0f : 0.0f },
                 { "releaseKnob", static_cast<float> (release) },
                 { "os", static_cast<float> (oversampling) },
                 { "typeObutton", type == 0 ? 1.0f : 0.0f },
                 { "typeAbutton", type == 1 ? 1.0f : 0.0f },
                 { "typeBbutton", type == 2 ? 1.0f : 0.0f },
                 { "typeCbutton", type == 3 ? 1.0f : 0.0f },
                 { "stereolockPower", linked ? 1.0f : 0.0f },
                 { "sidechainPower", sidechain ? 1.0f : 0.0f } };
    }
};

struct BadInputCase
{
    BadSamples::Kind kind;
    Setting setting;
};

void PrintTo (const BadInputCase& c, std::ostream* os) { *os << BadSamples::name (c.kind) << " " << c.setting.name(); }

// Every kind of bad input meets every type, each type every oversampling
// factor twice, and the layouts, link, side chain, level and release vary along.
std::vector<BadInputCase> badInputCases()
{
    std::vector<BadInputCase> cases;
    int index = 0;

    for (const auto kind : BadSamples::allKinds)
    {
        for (int type = 0; type < 4; ++type, ++index)
        {
            Setting s;
            s.type = type;
            s.oversampling = (static_cast<int> (kind) + type) % 4;
            s.channels = index % 3 == 2 ? 1 : 2;
            s.linked = (index / 2) % 2 == 0;
            s.sidechain = index % 2 == 1;
            s.hot = (static_cast<int> (kind) + type) % 2 == 1;
            s.release = 1 + index % 6;
            cases.push_back ({ kind, s });
        }
    }

    return cases;
}

juce::AudioBuffer<float> render (const Setting& s, const juce::AudioBuffer<float>& input)
{
    ChainHarness harness (s.parameters());
    harness.prepare (s.channels, blockSize, rate);
    return harness.process (input, blockSize);
}

double rms (const juce::AudioBuffer<float>& buffer, int start, int length)
{
    double sum = 0.0;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = start; i < start + length; ++i)
            sum += static_cast<double> (buffer.getSample (channel, i)) * buffer.getSample (channel, i);

    return std::sqrt (sum / (buffer.getNumChannels() * length));
}

class BadInput : public ::testing::TestWithParam<BadInputCase>
{
};

TEST_P (BadInput, OutputStaysFiniteAndTheSoundIsBackWithinOneSecond)
{
    const auto& c = GetParam();
    const auto badLength = BadSamples::length (c.kind);
    const auto measureStart = badStart + badLength + recoverySamples;
    const auto clean = ChainHarness::programme (c.setting.channels, measureStart + measuredSamples, rate);

    auto input = clean;
    BadSamples::write (c.kind, input, badStart);

    const auto reference = render (c.setting, clean);
    const auto output = render (c.setting, input);

    const auto nonFinite = BadSamples::countNonFinite (output);
    const auto levelDb = 20.0 * std::log10 (rms (output, measureStart, measuredSamples)
                                            / rms (reference, measureStart, measuredSamples));
    std::cout << "non-finite output samples " << nonFinite << ", level one second later "
              << juce::String (levelDb, 2) << " dB against the clean render" << std::endl;

    EXPECT_EQ (nonFinite, 0);
    EXPECT_LE (std::abs (levelDb), allowedDb);
}

INSTANTIATE_TEST_SUITE_P (Cases, BadInput, ::testing::ValuesIn (badInputCases()),
                          [] (const auto& info)
                          {
                              return (BadSamples::name (info.param.kind) + "_" + info.param.setting.name()).toStdString();
                          });
} // namespace
