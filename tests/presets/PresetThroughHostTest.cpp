#include "PresetTestSupport.h"
#include "RenderTool.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A hosted restore of a preset file written here must show a host the very
// values this process holds: the file is the state a session stores.
TEST (PresetThroughHost, APresetFileRestoresTheSameParameterValuesInTheBuiltBundle)
{
    TemporaryHome home;
    VevozirivAudioProcessor processor;

    const std::pair<const char*, float> settings[] = {
        { "compKnob", 23.5f }, { "kneeKnob", 40.0f },    { "releaseKnob", 4.0f },  { "lpfKnob", 3500.0f },
        { "mixKnob", 55.5f },  { "sidegainKnob", 2.5f }, { "powerPower", 0.0f },   { "sidechainPower", 1.0f },
        { "typeAbutton", 0.0f }, { "typeCbutton", 1.0f }, { "os", 2.0f },
    };

    auto& state = processor.getValueTreeState();

    for (const auto& [id, value] : settings)
    {
        setRaw (processor, id, value);
        auto* parameter = state.getParameter (id);
        ASSERT_NE (parameter->getCurrentValueAsText(), parameter->getText (parameter->getDefaultValue(), 1024)) << id;

        // The state taken for the file holds what has reached the tree.
        const auto held = raw (processor, id);
        ASSERT_TRUE (pumpUntil ([&] {
            return std::abs (static_cast<float> (state.state.getChildWithProperty ("id", id)["value"]) - held)
                   < parameterTolerance;
        })) << id;
    }

    const auto preset = home.presetFolder().getChildFile ("Host Check.rcp");
    processor.getPresetManager().savePreset (preset);
    ASSERT_TRUE (preset.existsAsFile());

    const auto info = RenderTool::info ({ "--state-in", preset.getFullPathName() });
    const auto* hosted = info["parameters"].getArray();
    ASSERT_NE (hosted, nullptr) << "the tool gave no parameter list";

    const auto& parameters = processor.getParameters();
    ASSERT_GE (hosted->size(), parameters.size());

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& entry = hosted->getReference (i);
        EXPECT_EQ (entry["name"].toString(), parameters[i]->getName (1024));
        EXPECT_EQ (entry["text"].toString(), parameters[i]->getCurrentValueAsText()) << parameters[i]->getName (1024);
    }
}
} // namespace
