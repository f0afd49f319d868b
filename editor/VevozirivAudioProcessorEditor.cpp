#include "VevozirivAudioProcessorEditor.h"
#include "VevozirivAudioProcessor.h"

#include <BinaryData.h>

#include <cmath>

namespace
{
const char* const sizeRatioKey = "sizeRatio";
} // namespace

juce::PropertiesFile::Options VevozirivAudioProcessorEditor::settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Osterlind";
    options.filenameSuffix = "settings";
    options.folderName = {};
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = true;
    return options;
}

VevozirivAudioProcessorEditor::VevozirivAudioProcessorEditor (VevozirivAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      pluginProcessor (p),
      presetBox (p.getPresetManager()),
      osBox (juce::String())
{
    setUpKnobs();

    addAndMakeVisible (presetBox);

    setUpOversamplingBox();
    createAttachments();

    auto options = settingsOptions();

    // JUCE takes an absolute folder name as it stands, so that one folder then
    // holds both the shared and the per-user file.
    if (pluginProcessor.editorSettingsFolder != juce::File())
        options.folderName = pluginProcessor.editorSettingsFolder.getFullPathName();

    properties.setStorageParameters (options);

    if (auto* constrainer = getConstrainer())
    {
        constrainer->setFixedAspectRatio ((double) designWidth / (double) designHeight);
        constrainer->setSizeLimits (designWidth / 4, designHeight / 4, designWidth, designHeight);
    }

    const auto ratio = readSizeRatio();

    setResizable (true, true);

    // Last, so that the first layout finds every child and the settings in place.
    setSize ((int) (ratio * (double) designWidth), (int) (ratio * (double) designHeight));
}

VevozirivAudioProcessorEditor::~VevozirivAudioProcessorEditor()
{
    // The box is declared before its look, so it must let go of the look first.
    presetBox.setLookAndFeel (nullptr);
}

std::array<VevozirivAudioProcessorEditor::Knob, 10> VevozirivAudioProcessorEditor::knobs()
{
    return { {
        { biasSlider,       biasAttachment,       "biasKnob",       "biasKnob",       false },
        { compSlider,       compAttachment,       "compKnob",       "compKnob",       false },
        { sideSlider,       sideAttachment,       "sideKnob",       "sidegainKnob",   false },
        { kneeSlider,       kneeAttachment,       "kneeKnob",       "kneeKnob",       false },
        { releaseSlider,    releaseAttachment,    "releaseKnob",    "releaseKnob",    false },
        { mixSlider,        mixAttachment,        "mixKnob",        "mixKnob",        false },
        { lpfSlider,        lpfAttachment,        "lpfKnob",        "lpfKnob",        true },
        { hpfSlider,        hpfAttachment,        "hpfKnob",        "hpfKnob",        true },
        { inputGainSlider,  inputGainAttachment,  "inputGainKnob",  "inputGainKnob",  false },
        { outputGainSlider, outputGainAttachment, "outputGainKnob", "outputGainKnob", false },
    } };
}

std::vector<VevozirivAudioProcessorEditor::Placement> VevozirivAudioProcessorEditor::placements()
{
    return {
        { *biasSlider,       { 291, 862, 110, 125 } },
        { *compSlider,       { 1438, 149, 299, 293 } },
        { *sideSlider,       { 2315, 153, 110, 125 } },
        { *kneeSlider,       { 1443, 654, 288, 288 } },
        { *releaseSlider,    { 1830, 160, 334, 306 } },
        { *mixSlider,        { 1845, 662, 334, 306 } },
        { *lpfSlider,        { 2315, 406, 110, 125 } },
        { *hpfSlider,        { 2315, 686, 110, 125 } },
        { *inputGainSlider,  { 1017, 149, 299, 293 } },
        { *outputGainSlider, { 1017, 647, 299, 293 } },
        { presetBox,         { 700, 1140, 490, 90 } },
        { osBox,             { 2156, 1162, 100, 60 } },
    };
}

void VevozirivAudioProcessorEditor::setUpKnobs()
{
    for (auto& knob : knobs())
    {
        knob.slider = std::make_unique<juce::Slider> (knob.name);
        auto& slider = *knob.slider;

        addAndMakeVisible (slider);
        slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);

        if (knob.showsValuePopup)
        {
            slider.setTextValueSuffix (" Hz");
            slider.setPopupDisplayEnabled (true, false, this, 2000);
        }
    }
}

void VevozirivAudioProcessorEditor::setUpOversamplingBox()
{
    osBox.addItemList (pluginProcessor.oversamplingChoices, 1);
    addAndMakeVisible (osBox);
}

void VevozirivAudioProcessorEditor::createAttachments()
{
    for (auto& knob : knobs())
        knob.attachment = std::make_unique<SliderAttachment> (pluginProcessor.getValueTreeState(),
                                                              knob.parameterId, *knob.slider);

    osAttachment = std::make_unique<ComboBoxAttachment> (pluginProcessor.getValueTreeState(), "os", osBox);
}

double VevozirivAudioProcessorEditor::readSizeRatio()
{
    auto ratio = defaultSizeRatio;

    if (auto* settings = properties.getCommonSettings (true))
        ratio = settings->getDoubleValue (sizeRatioKey, defaultSizeRatio);

    // A ratio outside the size limits, or one that is no number, would open a
    // window that is empty or larger than the design and keep it so.
    if (! std::isfinite (ratio))
        return defaultSizeRatio;

    return juce::jlimit (0.25, 1.0, ratio);
}

void VevozirivAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff323e44));

    // The cache decodes the picture once; later calls hand back the same image.
    backgroundImage = juce::ImageCache::getFromMemory (BinaryData::bg_2_png, BinaryData::bg_2_pngSize);

    g.setColour (juce::Colours::black);
    g.drawImage (backgroundImage, 0, 0, getWidth(), getHeight(), 0, 0, designWidth, designHeight, false);
}

void VevozirivAudioProcessorEditor::resized()
{
    const auto scale = (float) getWidth() / (float) designWidth;

    if (auto* settings = properties.getCommonSettings (true))
        settings->setValue (sizeRatioKey, juce::var ((double) scale));

    // Only the width decides the scale; the constrainer keeps the height in step.
    const auto transform = juce::AffineTransform::scale (scale);

    for (auto& placement : placements())
    {
        placement.child.setBounds (placement.bounds);
        placement.child.setTransform (transform);
    }
}
