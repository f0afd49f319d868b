#include "PluginHost.h"

#include <gtest/gtest.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

namespace
{
/** The plug-in's own VST3 component behind a hosted instance. */
struct ComponentFinder : juce::ExtensionsVisitor
{
    void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }

    Steinberg::Vst::IComponent* component = nullptr;
};

juce::String toString (const Steinberg::Vst::String128 text)
{
    return juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (text)));
}

// JUCE's VST3 hosting only reads program names for plug-ins with a
// program-change parameter, which a single program does not get, so the
// list is read here the way other hosts and validators read it.
TEST (ProgramList, PublishesOneProgramNamedDefault)
{
    PluginHost host;
    const auto loaded = host.load (juce::File (OSTERLIND_BUNDLE), 48000.0, 512);
    ASSERT_TRUE (loaded.wasOk()) << loaded.getErrorMessage();

    ComponentFinder finder;
    host.getInstance().getExtensions (finder);
    ASSERT_NE (finder.component, nullptr);

    Steinberg::Vst::IUnitInfo* units = nullptr;
    ASSERT_EQ (finder.component->queryInterface (Steinberg::Vst::IUnitInfo::iid, reinterpret_cast<void**> (&units)),
               Steinberg::kResultOk);
    ASSERT_NE (units, nullptr);

    ASSERT_EQ (units->getProgramListCount(), 1);
    Steinberg::Vst::ProgramListInfo list {};
    ASSERT_EQ (units->getProgramListInfo (0, list), Steinberg::kResultOk);
    EXPECT_EQ (list.programCount, 1);

    Steinberg::Vst::String128 name {};
    EXPECT_EQ (units->getProgramName (list.id, 0, name), Steinberg::kResultOk);
    EXPECT_EQ (toString (name), "Default");
    EXPECT_NE (units->getProgramName (list.id, 1, name), Steinberg::kResultOk);

    units->release();
}
} // namespace
