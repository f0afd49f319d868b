#pragma once

#include <JuceHeader.h>

#include <optional>

/** Reads a number written as text, strictly: the whole text (surrounding
    spaces aside) must be one finite number, unlike juce::String's lenient
    conversions, which read "abc" as 0. */
class NumberText
{
public:
    static std::optional<double> parse (const juce::String& text);
};
