#pragma once

#include <JuceHeader.h>

/** How loud a click is in a rendered tone: the output high-passed well above
    the tone, where a click's broadband energy stands out and the tone and a
    gain ramp of a few milliseconds do not, then its largest absolute value in
    a window, in dBFS. */
class ClickMeter
{
public:
    /** Filters the whole output once (a 4th-order Butterworth high-pass at
        cutoffFor (toneFrequency)), so that windows late in it see a settled
        filter. */
    ClickMeter (const juce::AudioBuffer<float>& output, double sampleRate, double toneFrequency);

    /** The larger of 5 kHz and 2.5 times the tone's frequency. */
    static double cutoffFor (double toneFrequency);

    /** The largest absolute high-passed value over all channels in these
        samples, in dBFS (-200 for silence). */
    double peakDb (int start, int length) const;

private:
    juce::AudioBuffer<double> highPassed;
};
