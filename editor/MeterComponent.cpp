/*
 * Hands two pairs of levels to four needle strips and polls the same levels from a timer to switch
 * the overload indicators. The levels are read through the caller's pointers, so an overload shows
 * at the next tick without any notification.
 */
#include "MeterComponent.h"
#include "BinaryData.h"

namespace
{
    constexpr size_t needleFrames = 77;

    bool isOverloaded (const std::atomic<float>* pair)
    {
        // Relaxed loads are enough, as each level is judged alone and orders no other data;
        // exactly 1.0 does not count as overload.
        return pair[0].load (std::memory_order_relaxed) > 1.0f
            || pair[1].load (std::memory_order_relaxed) > 1.0f;
    }
}

MeterComponent::MeterComponent (const std::atomic<float>* a, const std::atomic<float>* b)
    : levelsA (a), levelsB (b),
      stripA0 (a, 0.5f), stripB0 (b, 0.5f),
      stripA1 (a + 1, 1.0f), stripB1 (b + 1, 1.0f)
{
    // Strips A and B each use one picture for both of their elements.
    const auto needle1 = juce::ImageCache::getFromMemory (BinaryData::VU1_x77_png, BinaryData::VU1_x77_pngSize);
    const auto needle2 = juce::ImageCache::getFromMemory (BinaryData::VU2_x77_png, BinaryData::VU2_x77_pngSize);

    stripA0.setImage (needle1, needleFrames);
    stripB0.setImage (needle2, needleFrames);
    stripA1.setImage (needle1, needleFrames);
    stripB1.setImage (needle2, needleFrames);

    addAndMakeVisible (stripA1);
    addAndMakeVisible (stripB1);

    startTimerHz (30);
}

MeterComponent::~MeterComponent() = default;

void MeterComponent::resized()
{
    // Fixed places, whatever the meter's own size; the second needle's frame
    // is squeezed to 425 rows.
    stripA1.setBounds (0, 0, 425, 445);
    stripB1.setBounds (0, 510, 425, 425);
}

void MeterComponent::timerCallback()
{
    overA.setVisible (isOverloaded (levelsA));
    overB.setVisible (isOverloaded (levelsB));
}
