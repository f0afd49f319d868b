#include "VevozirivAudioProcessorEditor.h"
#include "VevozirivAudioProcessor.h"

#include <BinaryData.h>

#include <cmath>

namespace
{
const char* const sizeRatioKey = "sizeRatio";

// Turning one type on turns the others off, through their attachments too.
constexpr int typeRadioGroup = 42;

constexpr int vuFrames = 77;
constexpr int vuFrameHeight = 445;

constexpr double designAspectRatio = (double) VevozirivAudioProcessorEditor::designWidth
                                     / (double) VevozirivAudioProcessorEditor::designHeight;

// A stored ratio names a width in whole pixels: it is taken back with this much
// slack, so that a ratio that lands a hair below a whole pixel (or one written
// in single precision by an earlier version) still gives that pixel.
constexpr double pixelSlack = 1.0e-4;

int pixelsFor (double ratio, int designPixels)
{
    return (int) std::floor (ratio * (double) designPixels + pixelSlack);
}
} // namespace

VevozirivAudioProcessorEditor::RepaintWhenArtworkArrives::RepaintWhenArtworkArrives (juce::Component& c, EditorArtwork& a)
    : owner (c), artwork (a)
{
    artwork.addChangeListener (this);
}

VevozirivAudioProcessorEditor::RepaintWhenArtworkArrives::~RepaintWhenArtworkArrives()
{
    artwork.removeChangeListener (this);
}

void VevozirivAudioProcessorEditor::RepaintWhenArtworkArrives::changeListenerCallback (juce::ChangeBroadcaster*)
{
    owner.repaint();
}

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
      osBox (juce::String()),
      vuStrip1 (&p.vuLevel, 1.0f),
      vuStrip2 (&p.vuLevel, 1.0f)
{
    // Decoded while the rest of the editor and the host's window are built,
    // so that the first paint finds it ready.
    artwork->preparePicture (BinaryData::bg_2_png, BinaryData::bg_2_pngSize);

    setUpKnobs();
    setUpNeedles();

    addAndMakeVisible (presetBox);
    presetBox.setLookAndFeel (&presetLook);

    setUpButtons();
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
        constrainer->setFixedAspectRatio (designAspectRatio);
        constrainer->setSizeLimits (designWidth / 4, designHeight / 4, designWidth, designHeight);
    }

    const auto ratio = readSizeRatio();

    setResizable (true, true);

    // The height follows the width as the constrainer makes it follow on every
    // resize, so that an editor opens at exactly the size the last one closed
    // at: a height taken from the ratio alone can come out a row short.
    const auto width = pixelsFor (ratio, designWidth);

    // Last, so that the first layout finds every child and the settings in place.
    setSize (width, juce::roundToInt ((double) width / designAspectRatio));
}

VevozirivAudioProcessorEditor::~VevozirivAudioProcessorEditor()
{
    // The box is declared before its look, so it must let go of the look first.
    presetBox.setLookAndFeel (nullptr);
}

std::array<VevozirivAudioProcessorEditor::Knob, 10> VevozirivAudioProcessorEditor::knobs()
{
    return { {
        { biasSlider,       biasAttachment,       "biasKnob",       "biasKnob",       biasLook,       false },
        { compSlider,       compAttachment,       "compKnob",       "compKnob",       compLook,       false },
        { sideSlider,       sideAttachment,       "sideKnob",       "sidegainKnob",   sideLook,       false },
        { kneeSlider,       kneeAttachment,       "kneeKnob",       "kneeKnob",       kneeLook,       false },
        { releaseSlider,    releaseAttachment,    "releaseKnob",    "releaseKnob",    releaseLook,    false },
        { mixSlider,        mixAttachment,        "mixKnob",        "mixKnob",        mixLook,        false },
        { lpfSlider,        lpfAttachment,        "lpfKnob",        "lpfKnob",        lpfLook,        true },
        { hpfSlider,        hpfAttachment,        "hpfKnob",        "hpfKnob",        hpfLook,        true },
        { inputGainSlider,  inputGainAttachment,  "inputGainKnob",  "inputGainKnob",  inputGainLook,  false },
        { outputGainSlider, outputGainAttachment, "outputGainKnob", "outputGainKnob", outputGainLook, false },
    } };
}

std::array<VevozirivAudioProcessorEditor::PushButton, 4> VevozirivAudioProcessorEditor::pushButtons()
{
    using namespace BinaryData;
    return { {
        { saveButton,     Osterlind_save_55x55px_png,   Osterlind_save_55x55px_pngSize,   &PresetBox::savePresetFromBox },
        { deleteButton,   Osterlind_delete_55x55px_png, Osterlind_delete_55x55px_pngSize, &PresetBox::deleteSelectedPreset },
        { previousButton, Osterlind_left_55x55px_png,   Osterlind_left_55x55px_pngSize,   &PresetBox::previousPreset },
        { nextButton,     Osterlind_right_55x55px_png,  Osterlind_right_55x55px_pngSize,  &PresetBox::nextPreset },
    } };
}

std::array<VevozirivAudioProcessorEditor::Switch, 3> VevozirivAudioProcessorEditor::powerSwitches()
{
    using namespace BinaryData;
    return { {
        { stereolockButton, StereoLink_Switch_png, StereoLink_Switch_pngSize, stereolockAttachment, "stereolockPower" },
        { powerButton,      Led_png,               Led_pngSize,               powerAttachment,      "powerPower" },
        { sidechainButton,  Sidechain_Button_png,  Sidechain_Button_pngSize,  sidechainAttachment,  "sidechainPower" },
    } };
}

std::array<VevozirivAudioProcessorEditor::Switch, 4> VevozirivAudioProcessorEditor::typeSwitches()
{
    using namespace BinaryData;
    return { {
        { typeAButton, Sidechain_A_png, Sidechain_A_pngSize, typeAAttachment, "typeAbutton" },
        { typeBButton, Sidechain_B_png, Sidechain_B_pngSize, typeBAttachment, "typeBbutton" },
        { typeCButton, Sidechain_C_png, Sidechain_C_pngSize, typeCAttachment, "typeCbutton" },
        { typeOButton, Led2_png,        Led2_pngSize,        typeOAttachment, "typeObutton" },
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
        { saveButton,        { 1437, 1158, 55, 55 } },
        { deleteButton,      { 1631, 1158, 55, 55 } },
        { previousButton,    { 1274, 1158, 55, 55 } },
        { nextButton,        { 1329, 1158, 55, 55 } },
        { typeAButton,       { 300, 477, 90, 91 } },
        { typeBButton,       { 300, 570, 90, 91 } },
        { typeCButton,       { 300, 662, 90, 91 } },
        { typeOButton,       { 303, 755, 85, 85 } },
        { stereolockButton,  { 299, 280, 93, 101 } },
        { powerButton,       { 303, 145, 85, 85 } },
        { sidechainButton,   { 2246, 821, 248, 248 } },
        { vuStrip1,          { 480, 110, 425, 445 } },
        { vuStrip2,          { 480, 600, 425, 445 } },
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
        slider.setLookAndFeel (&knob.look);

        if (knob.showsValuePopup)
        {
            slider.setTextValueSuffix (" Hz");
            slider.setPopupDisplayEnabled (true, false, this, 2000);
        }
    }
}

void VevozirivAudioProcessorEditor::setUpNeedles()
{
    // Both needles show the one VU value, each through its own picture.
    vuStrip1.setFrames (artwork->filmstrip (BinaryData::VU1_x77_png, BinaryData::VU1_x77_pngSize, vuFrameHeight, vuFrames));
    addAndMakeVisible (vuStrip1);
    vuStrip2.setFrames (artwork->filmstrip (BinaryData::VU2_x77_png, BinaryData::VU2_x77_pngSize, vuFrameHeight, vuFrames));
    addAndMakeVisible (vuStrip2);
}

void VevozirivAudioProcessorEditor::setUpButtons()
{
    for (auto& push : pushButtons())
    {
        push.button.image = artwork->picture (push.imageData, push.imageSize);
        push.button.onClick = [this, action = push.action] { (presetBox.*action)(); };
        addAndMakeVisible (push.button);
    }

    // Shown on until their attachments show the parameters' own states.
    for (auto& powerSwitch : powerSwitches())
    {
        powerSwitch.button.image = artwork->picture (powerSwitch.imageData, powerSwitch.imageSize);
        powerSwitch.button.setToggleState (true, juce::dontSendNotification);
        addAndMakeVisible (powerSwitch.button);
    }

    for (auto& typeSwitch : typeSwitches())
    {
        typeSwitch.button.image = artwork->picture (typeSwitch.imageData, typeSwitch.imageSize);
        typeSwitch.button.setClickingTogglesState (true);
        typeSwitch.button.setRadioGroupId (typeRadioGroup, juce::sendNotification);
        addAndMakeVisible (typeSwitch.button);
    }
}

void VevozirivAudioProcessorEditor::setUpOversamplingBox()
{
    osBox.addItemList (pluginProcessor.oversamplingChoices, 1);
    addAndMakeVisible (osBox);
    osBox.setLookAndFeel (&presetLook);
}

void VevozirivAudioProcessorEditor::createAttachments()
{
    for (auto& knob : knobs())
        knob.attachment = std::make_unique<SliderAttachment> (pluginProcessor.getValueTreeState(),
                                                              knob.parameterId, *knob.slider);

    auto attachSwitch = [this] (Switch s)
    {
        s.attachment = std::make_unique<ButtonAttachment> (pluginProcessor.getValueTreeState(), s.parameterId, s.button);
    };

    const auto power = powerSwitches();
    for (const auto* s : { &power[0], &power[2], &power[1] }) // stereo link, side-chain, power
        attachSwitch (*s);

    osAttachment = std::make_unique<ComboBoxAttachment> (pluginProcessor.getValueTreeState(), "os", osBox);

    // In the order A, B, C, O: when several are on, the radio group leaves the last one on.
    for (auto& typeSwitch : typeSwitches())
        attachSwitch (typeSwitch);
}

double VevozirivAudioProcessorEditor::readSizeRatio()
{
    auto ratio = defaultSizeRatio;

    if (auto* settings = properties.getCommonSettings (true))
        ratio = settings->getDoubleValue (sizeRatioKey, defaultSizeRatio);

    // A ratio of zero or less (or text that is no number, which reads as 0)
    // would open an empty window, and its first resize would store that again.
    // Any positive ratio is taken as stored: the size limits bind resizing only.
    if (! std::isfinite (ratio) || ratio <= 0.0)
        return defaultSizeRatio;

    return ratio;
}

void VevozirivAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff323e44));

    // Decoded through the image cache once per process; the artwork keeps it,
    // so the cache never drops it between two editors.
    backgroundImage = artwork->picture (BinaryData::bg_2_png, BinaryData::bg_2_pngSize);

    g.setColour (juce::Colours::black);
    g.drawImage (backgroundImage, 0, 0, getWidth(), getHeight(), 0, 0, designWidth, designHeight, false);

    // The strips decode once the window has its first picture.
    artwork->startDecodingSoon();
}

void VevozirivAudioProcessorEditor::resized()
{
    const auto scale = (float) getWidth() / (float) designWidth;

    // In double precision: a single-precision ratio can give back a width a
    // pixel narrower.
    if (auto* settings = properties.getCommonSettings (true))
        settings->setValue (sizeRatioKey, juce::var ((double) getWidth() / designWidth));

    // Only the width decides the scale; the constrainer keeps the height in step.
    const auto transform = juce::AffineTransform::scale (scale);

    for (auto& placement : placements())
    {
        placement.child.setBounds (placement.bounds);
        placement.child.setTransform (transform);
    }
}
