/*
 * Lets strtod convert the trimmed text and accepts the result only under the check at the end.
 */
#include "NumberText.h"

#include <cmath>
#include <cstdlib>

std::optional<double> NumberText::parse (const juce::String& text)
{
    const auto trimmed = text.trim().toStdString();

    if (trimmed.empty())
        return {};

    char* end = nullptr;
    const auto value = std::strtod (trimmed.c_str(), &end);

    // "-6 dB" leaves end at the space and "1e999" overflows to infinity, so both are refused.
    if (end == nullptr || *end != '\0' || ! std::isfinite (value))
        return {};

    return value;
}
