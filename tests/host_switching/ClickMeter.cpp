/*
 * Copies the render into double precision and runs two high-pass sections in series over each
 * channel, in place. Level queries then only scan that stored result, so windows can be asked for
 * in any order without filtering again.
 */
#include "ClickMeter.h"

#include <cmath>

namespace
{
// The two 2nd-order sections of a 4th-order Butterworth response.
constexpr double sectionQs[] { 0.54119610, 1.3065630 };
constexpr double silenceDb = -200.0;
} // namespace

ClickMeter::ClickMeter (const juce::AudioBuffer<float>& output, double sampleRate, double toneFrequency)
    : highPassed (output.getNumChannels(), output.getNumSamples())
{
    const auto cutoff = cutoffFor (toneFrequency);

    for (int channel = 0; channel < output.getNumChannels(); ++channel)
    {
        auto* samples = highPassed.getWritePointer (channel);

        for (int i = 0; i < output.getNumSamples(); ++i)
            samples[i] = output.getSample (channel, i);

        for (const auto q : sectionQs)
        {
            // Built anew for each channel and section, so no filter state carries over from one to
            // the next.
            juce::dsp::IIR::Filter<double> section (juce::dsp::IIR::Coefficients<double>::makeHighPass (sampleRate, cutoff, q));

            for (int i = 0; i < output.getNumSamples(); ++i)
                samples[i] = section.processSample (samples[i]);
        }
    }
}

double ClickMeter::cutoffFor (double toneFrequency)
{
    return juce::jmax (5000.0, 2.5 * toneFrequency);
}

double ClickMeter::peakDb (int start, int length) const
{
    auto peak = 0.0;

    for (int channel = 0; channel < highPassed.getNumChannels(); ++channel)
        for (int i = juce::jmax (0, start); i < juce::jmin (start + length, highPassed.getNumSamples()); ++i)
            peak = juce::jmax (peak, std::abs (highPassed.getSample (channel, i)));

    // A silent or empty window has no logarithm to take and gets the floor; a peak of 0.001 gives
    // -60.
    return peak > 0.0 ? juce::jmax (silenceDb, 20.0 * std::log10 (peak)) : silenceDb;
}
