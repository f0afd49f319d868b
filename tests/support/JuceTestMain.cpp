#include <JuceHeader.h>
#include <gtest/gtest.h>

// JUCE needs its message manager and GUI subsystems for processors, value
// trees with async updates and components, so every test runs inside one.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
