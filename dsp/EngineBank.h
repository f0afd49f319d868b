#pragma once

#include "RateMatchedBiquad.h"
#include "TapeEngine.h"

#include <array>

/** The type stage: twelve type-stage units, one selected at a time. A change
    of selection is crossfaded linearly over the next block; a 10 Hz high-pass
    follows on every channel.

    Unit i is built for (type i mod 6, variant i div 6). Every unit is
    prepared and kept up to date with the oversampling index and solver mode,
    so selecting one never needs preparation or allocation.
*/
class EngineBank
{
public:
    static constexpr int numTypes = 6;
    static constexpr int numVariants = 2;
    static constexpr int numUnits = numTypes * numVariants;

    EngineBank();

    /** Selects unit type + 6 * variant; a pair outside the table is ignored. */
    void selectEngine (int type, int variant) noexcept;

    void setOversamplingIndex (int index) noexcept;
    void setSolverMode (int mode) noexcept;

    void prepare (double sampleRate, int maximumBlockSize);

    /** Runs the selected unit (or the crossfade) and the high-pass in place
        on a block of at most two channels at the host rate. */
    void process (juce::AudioBuffer<float>& buffer) noexcept;

    /** The selected unit; its getLatencySamples() is the latency that the
        bank adds. After process() the selection is settled, so in a crossfade
        block this is already the incoming unit. */
    TapeEngine& getCurrentEngine() noexcept               { return *unitTable[(size_t) currentIndex]; }
    const TapeEngine& getCurrentEngine() const noexcept   { return *unitTable[(size_t) currentIndex]; }

    int getCurrentIndex() const noexcept                  { return currentIndex; }

private:
    void crossfade (juce::AudioBuffer<float>& buffer, int numChannels) noexcept;

    std::array<TapeEngine, numUnits> units;
    std::array<TapeEngine*, numUnits> unitTable;
    int currentIndex = 0;
    int previousIndex = 0;
    juce::AudioBuffer<float> scratch;
    RateMatchedBiquad highPass;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EngineBank)
};
