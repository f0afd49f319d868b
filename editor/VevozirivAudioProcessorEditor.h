#pragma once

#include <JuceHeader.h>

#include "PresetBox.h"

#include <array>
#include <memory>
#include <vector>

class VevozirivAudioProcessor;

/** The plug-in's editor window.

    Everything is laid out once in a fixed design space the size of the
    background image; a window of any other width shows the same layout
    scaled through one component transform per child. The window keeps the
    background's aspect ratio and remembers its width in a settings file that
    every instance on the machine shares.
*/
class VevozirivAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    explicit VevozirivAudioProcessorEditor (VevozirivAudioProcessor&);
    ~VevozirivAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The design space that every child's bounds are given in. */
    static constexpr int designWidth = 2808;
    static constexpr int designHeight = 1258;

    /** The window's width as a fraction of the design width when nothing usable is stored. */
    static constexpr double defaultSizeRatio = 0.35;

    /** The settings file's options, with JUCE's shared location for it. */
    static juce::PropertiesFile::Options settingsOptions();

private:
    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    struct Knob
    {
        std::unique_ptr<juce::Slider>& slider;
        std::unique_ptr<SliderAttachment>& attachment;
        const char* name;
        const char* parameterId;
        bool showsValuePopup;
    };

    struct Placement
    {
        juce::Component& child;
        juce::Rectangle<int> bounds;
    };

    /** The knobs in the order they are created and attached. */
    std::array<Knob, 10> knobs();

    /** Every child with its bounds in the design space, in the order they are placed. */
    std::vector<Placement> placements();

    void setUpKnobs();
    void setUpOversamplingBox();
    void createAttachments();
    double readSizeRatio();

    juce::Image backgroundImage;
    VevozirivAudioProcessor& pluginProcessor;
    PresetBox presetBox;

    juce::ComboBox osBox;

    std::unique_ptr<juce::Slider> biasSlider, compSlider, sideSlider, kneeSlider, releaseSlider,
                                  mixSlider, hpfSlider, lpfSlider, inputGainSlider, outputGainSlider;

    std::unique_ptr<SliderAttachment> biasAttachment, compAttachment, sideAttachment, kneeAttachment,
                                      releaseAttachment, mixAttachment, hpfAttachment, lpfAttachment,
                                      inputGainAttachment, outputGainAttachment;
    std::unique_ptr<ComboBoxAttachment> osAttachment;

    juce::ApplicationProperties properties;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VevozirivAudioProcessorEditor)
};
