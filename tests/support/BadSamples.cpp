/*
 * Makes and counts bad audio samples. For a chosen kind, write overwrites a run of the buffer,
 * taking its extent from length and, for the mixed kind, its values from random; countNonFinite
 * then tells how many NaN or infinite samples a buffer holds. No state is kept between calls, so
 * the same kind, start and buffer shape give the same samples.
 */
#include "BadSamples.h"

#include <cmath>
#include <limits>

namespace
{
constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<float>::infinity();
constexpr auto largest = std::numeric_limits<float>::max();
// About 1.4e-42, well under the smallest normal float (about 1.2e-38), so it is still denormal.
constexpr auto denormal = std::numeric_limits<float>::denorm_min() * 1000.0f;
} // namespace

juce::String BadSamples::name (Kind kind)
{
    switch (kind)
    {
        case Kind::oneNaN:           return "OneNaN";
        case Kind::onePlusInfinity:  return "OnePlusInfinity";
        case Kind::oneMinusInfinity: return "OneMinusInfinity";
        case Kind::tenHuge:          return "TenHuge";
        case Kind::largestFloats:    return "LargestFloats";
        case Kind::nanInOneChannel:  return "NaNInOneChannel";
        case Kind::denormals:        return "Denormals";
        case Kind::mixedBurst:       return "MixedBurst";
    }

    return {};
}

int BadSamples::length (Kind kind)
{
    switch (kind)
    {
        case Kind::oneNaN:
        case Kind::onePlusInfinity:
        case Kind::oneMinusInfinity: return 1;
        case Kind::tenHuge:
        case Kind::largestFloats:
        case Kind::nanInOneChannel:  return 10;
        case Kind::denormals:        return 4800;
        case Kind::mixedBurst:       return 300;
    }

    return 0;
}

void BadSamples::write (Kind kind, juce::AudioBuffer<float>& buffer, int start)
{
    // Only the end is clipped, so start must not be negative. A mixedBurst at 900 in a buffer of
    // 1000 samples stops at 1000, not 1200.
    const auto end = juce::jmin (buffer.getNumSamples(), start + length (kind));
    const auto numChannels = kind == Kind::nanInOneChannel ? juce::jmin (1, buffer.getNumChannels())
                                                           : buffer.getNumChannels();
    // Seeded from the kind alone, so a burst repeats exactly; the channels draw from it in turn
    // and so differ.
    juce::Random generator (static_cast<juce::int64> (kind) + 1);

    for (int channel = 0; channel < numChannels; ++channel)
    {
        for (int i = start; i < end; ++i)
        {
            // Counted from start, so the run opens with a positive value wherever it begins.
            const auto sign = (i - start) % 2 == 0 ? 1.0f : -1.0f;
            float value = notANumber;

            switch (kind)
            {
                case Kind::oneNaN:
                case Kind::nanInOneChannel:  value = notANumber; break;
                case Kind::onePlusInfinity:  value = infinity; break;
                case Kind::oneMinusInfinity: value = -infinity; break;
                case Kind::tenHuge:          value = 1.0e30f; break;
                case Kind::largestFloats:    value = sign * largest; break;
                case Kind::denormals:        value = sign * denormal; break;
                case Kind::mixedBurst:       value = random (generator); break;
            }

            buffer.setSample (channel, i, value);
        }
    }
}

float BadSamples::random (juce::Random& random)
{
    const float values[] = { notANumber, infinity, -infinity, largest, -largest, 1.0e30f, -1.0e20f, denormal, -denormal };
    return values[random.nextInt (static_cast<int> (std::size (values)))];
}

// Huge, largest and denormal values are finite and add 0, so a mixedBurst normally counts fewer
// than its 300 samples per channel.
int BadSamples::countNonFinite (const juce::AudioBuffer<float>& buffer)
{
    int count = 0;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            count += std::isfinite (buffer.getSample (channel, i)) ? 0 : 1;

    return count;
}
