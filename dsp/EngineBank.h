#pragma once

#include "RateMatchedBiquad.h"
#include "TapeEngine.h"

#include <array>

/** The type stage: twelve type-stage units, one selected at a time, and a
    10 Hz high-pass on every channel after them.

    A change of selection crossfades from the playing unit to the new one
    over a fixed time, however long the blocks are, both units running
    meanwhile. A unit that has not been playing starts from rest, so it never
    brings back what it held when it last played; the fade waits for its
    latency, which carries only its start-up, and then begins. A selection
    made during a fade waits for the fade to end, unless it goes back to the
    unit that is fading away: then the fade turns round from where it is.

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

    /** Drops any fade, and starts the selected unit and the high-pass again
        from rest. */
    void restart() noexcept;

    /** How long a change of unit takes to fade across. */
    static constexpr double switchFadeSeconds = 0.02;

    /** Runs the selected unit (or the crossfade) and the high-pass in place
        on a block of at most two channels at the host rate. */
    void process (juce::AudioBuffer<float>& buffer) noexcept;

    /** The selected unit; its getLatencySamples() is the latency that the
        bank adds, from the block in which it is selected on. */
    TapeEngine& getCurrentEngine() noexcept               { return *unitTable[(size_t) currentIndex]; }
    const TapeEngine& getCurrentEngine() const noexcept   { return *unitTable[(size_t) currentIndex]; }

    int getCurrentIndex() const noexcept                  { return currentIndex; }

    /** The largest latency any unit has at any oversampling index, as
        prepared last. */
    int getMaximumLatencySamples() const noexcept;

private:
    void beginSwitchIfDue() noexcept;
    void crossfade (juce::AudioBuffer<float>& buffer, int numChannels) noexcept;
    int playingIndex() const noexcept { return fade.isTargetIn() ? fadeInIndex : fadeOutIndex; }

    std::array<TapeEngine, numUnits> units;
    std::array<TapeEngine*, numUnits> unitTable;
    int currentIndex = 0;

    // The two sides of the latest fade; the fade's target side is the unit
    // that plays once it ends, and the only one while it is not fading.
    int fadeOutIndex = 0;
    int fadeInIndex = 0;
    RaisedCosineFade fade;
    juce::AudioBuffer<float> scratch;
    RateMatchedBiquad highPass;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EngineBank)
};
