#pragma once

#include <JuceHeader.h>

/** An on/off switch drawn from a two-frame strip: the top frame while off, the
    bottom one while on. Only the toggle state picks the frame, so a press that
    leaves the state as it was shows nothing. */
class Retrotogglebutton : public juce::ToggleButton
{
public:
    explicit Retrotogglebutton (const juce::String& buttonName);
    ~Retrotogglebutton() override;

    /** The two frames stacked vertically; null draws nothing. */
    juce::Image image;

protected:
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted,
                      bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Retrotogglebutton)
};
