#include "AllocationCounter.h"
#include "LockCounter.h"

#include <JuceHeader.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// JUCE's convolution builds engines on its own loader thread, which sleeps
// until work is pushed. The audio thread pushes work too (an engine it has
// faded out, or a reset): waking the loader from there must take no lock and
// allocate nothing, and the loader must still wake for pushes from either
// side.

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

juce::AudioBuffer<float> makeImpulseResponse (int length)
{
    juce::AudioBuffer<float> response (1, length);
    response.clear();

    for (int i = 0; i < length; ++i)
        response.setSample (0, i, std::exp (-8.0f * static_cast<float> (i) / static_cast<float> (length)));

    return response;
}

struct AudioThreadCounts
{
    std::size_t locks = 0;
    std::size_t allocations = 0;
};

// One block on the audio thread's side, counting what it took.
void processCounted (juce::dsp::Convolution& convolution, juce::AudioBuffer<float>& buffer, AudioThreadCounts& counts)
{
    const LockCounter locks;
    const AllocationCounter allocations;

    juce::dsp::AudioBlock<float> block (buffer);
    convolution.process (juce::dsp::ProcessContextReplacing<float> (block));

    counts.locks += locks.count();
    counts.allocations += allocations.count();
}

void resetCounted (juce::dsp::Convolution& convolution, AudioThreadCounts& counts)
{
    const LockCounter locks;
    const AllocationCounter allocations;
    convolution.reset();
    counts.locks += locks.count();
    counts.allocations += allocations.count();
}
} // namespace

TEST (ConvolutionLoader, LoadsAfterPrepareAndTheAudioThreadWakesItWithoutLocking)
{
    juce::dsp::Convolution convolution;
    convolution.loadImpulseResponse (makeImpulseResponse (1000), sampleRate, juce::dsp::Convolution::Stereo::no,
                                     juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);
    convolution.prepare ({ sampleRate, static_cast<juce::uint32> (blockSize), 2 });
    ASSERT_EQ (convolution.getCurrentIRSize(), 1000);

    // A second response, pushed from the message thread's side after
    // prepare: only the loader thread builds it, so it arrives only if the
    // push woke that thread.
    convolution.loadImpulseResponse (makeImpulseResponse (3000), sampleRate, juce::dsp::Convolution::Stereo::no,
                                     juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);

    juce::AudioBuffer<float> buffer (2, blockSize);
    AudioThreadCounts counts;
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds (20);

    while (convolution.getCurrentIRSize() != 3000 && std::chrono::steady_clock::now() < giveUpAt)
    {
        buffer.clear();
        processCounted (convolution, buffer, counts);
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    ASSERT_EQ (convolution.getCurrentIRSize(), 3000) << "the loader thread never built the new engine";

    // JUCE fades to the new engine over 50 ms; when the fade ends the audio
    // thread hands the old engine to the loader thread, which wakes to
    // destroy it. A reset pushes once more.
    for (int i = 0; i < 20; ++i)
    {
        buffer.clear();
        processCounted (convolution, buffer, counts);
    }

    resetCounted (convolution, counts);

    EXPECT_EQ (counts.locks, 0u);
    EXPECT_EQ (counts.allocations, 0u);
}
