#pragma once

#include <JuceHeader.h>

#include "CustomLookAndFeel.h"
#include "CustomLookAndFeel2.h"
#include "CustomLookAndFeel2b.h"
#include "CustomLookAndFeel2c.h"
#include "CustomLookAndFeel2d.h"
#include "CustomLookAndFeel3a.h"
#include "CustomLookAndFeel3b.h"
#include "CustomLookAndFeel4a.h"
#include "CustomLookAndFeel4b.h"
#include "CustomLookAndFeel4c.h"
#include "EditorArtwork.h"
#include "FilmStripComponent.h"
#include "PresetBox.h"
#include "PresetLookAndFeel.h"
#include "RadodEdevavuSimpleButton.h"
#include "Retrotogglebutton.h"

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
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    using ComboBoxAttachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    struct Knob
    {
        std::unique_ptr<juce::Slider>& slider;
        std::unique_ptr<SliderAttachment>& attachment;
        const char* name;
        const char* parameterId;
        juce::LookAndFeel& look;
        bool showsValuePopup;
    };

    struct PushButton
    {
        RadodEdevavuSimpleButton& button;
        const char* imageData;
        int imageSize;
        void (PresetBox::* action)();
    };

    struct Switch
    {
        Retrotogglebutton& button;
        const char* imageData;
        int imageSize;
        std::unique_ptr<ButtonAttachment>& attachment;
        const char* parameterId;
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

    /** The preset buttons in the order they are set up. */
    std::array<PushButton, 4> pushButtons();

    /** The stereo link, power and side-chain switches, then the four type switches. */
    std::array<Switch, 3> powerSwitches();
    std::array<Switch, 4> typeSwitches();

    void setUpKnobs();
    void setUpNeedles();
    void setUpButtons();
    void setUpOversamplingBox();
    void createAttachments();
    double readSizeRatio();

    /** Repaints the editor whenever a filmstrip it draws has finished decoding. */
    struct RepaintWhenArtworkArrives : public juce::ChangeListener
    {
        RepaintWhenArtworkArrives (juce::Component& owner, EditorArtwork& artwork);
        ~RepaintWhenArtworkArrives() override;
        void changeListenerCallback (juce::ChangeBroadcaster*) override;

        juce::Component& owner;
        EditorArtwork& artwork;
    };

    juce::SharedResourcePointer<EditorArtwork> artwork;
    juce::Image backgroundImage;
    VevozirivAudioProcessor& pluginProcessor;
    PresetBox presetBox;

    CustomLookAndFeel biasLook;
    CustomLookAndFeel2 compLook;
    CustomLookAndFeel2b sideLook;
    CustomLookAndFeel2c lpfLook;
    CustomLookAndFeel2d hpfLook;
    CustomLookAndFeel3a inputGainLook;
    CustomLookAndFeel3b outputGainLook;
    CustomLookAndFeel4a kneeLook;
    CustomLookAndFeel4b releaseLook;
    CustomLookAndFeel4c mixLook;
    PresetLookAndFeel presetLook;

    RadodEdevavuSimpleButton saveButton { "Save Button" }, deleteButton { "Delete Button" },
                             previousButton { "Previous Preset Button" }, nextButton { "Next Preset Button" };

    Retrotogglebutton typeAButton { "typeA Button" }, typeBButton { "typeB Button" },
                      typeCButton { "typeC Button" }, typeOButton { "typeO Button" },
                      stereolockButton { "stereolock Button" }, sidechainButton { "sidechain Button" },
                      powerButton { "poweR Button" };

    juce::ComboBox osBox;

    std::unique_ptr<juce::Slider> biasSlider, compSlider, sideSlider, kneeSlider, releaseSlider,
                                  mixSlider, hpfSlider, lpfSlider, inputGainSlider, outputGainSlider;

    std::unique_ptr<SliderAttachment> biasAttachment, compAttachment, sideAttachment, kneeAttachment,
                                      releaseAttachment, mixAttachment, hpfAttachment, lpfAttachment,
                                      inputGainAttachment, outputGainAttachment;
    std::unique_ptr<ButtonAttachment> typeAAttachment, typeBAttachment, typeCAttachment, typeOAttachment,
                                      stereolockAttachment, powerAttachment, sidechainAttachment;
    std::unique_ptr<ComboBoxAttachment> osAttachment;

    FilmStripComponent vuStrip1, vuStrip2;

    juce::ApplicationProperties properties;
    RepaintWhenArtworkArrives artworkRepainter { *this, *artwork };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VevozirivAudioProcessorEditor)
};
