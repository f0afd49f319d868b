#pragma once

#include <JuceHeader.h>

/** A momentary push button drawn from a two-frame strip: the top frame while
    released, the bottom one while held down. No text, outline or hover look. */
class RadodEdevavuSimpleButton : public juce::Button
{
public:
    explicit RadodEdevavuSimpleButton (const juce::String& buttonName);
    ~RadodEdevavuSimpleButton() override;

    /** The two frames stacked vertically; null draws nothing. */
    juce::Image image;

protected:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RadodEdevavuSimpleButton)
};
