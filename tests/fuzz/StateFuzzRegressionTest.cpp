// Every input that once broke the state fuzzer, replayed through the same harness.

#include "StateFuzzHarness.h"

#include <gtest/gtest.h>

namespace
{
std::vector<juce::File> regressionInputs()
{
    // Looks in the folder itself, not in subfolders. The sort keeps the test order the same
    // whatever order the file system lists them in.
    auto files = juce::File (OSTERLIND_FUZZ_REGRESSIONS).findChildFiles (juce::File::findFiles, false, "*.bin");
    files.sort();
    return { files.begin(), files.end() };
}

class StateFuzzRegression : public ::testing::TestWithParam<juce::File>
{
protected:
    // One prepared processor for all inputs, gone before JUCE shuts down.
    static void SetUpTestSuite() { harness = std::make_unique<StateFuzzHarness>(); }
    static void TearDownTestSuite() { harness.reset(); }

    static inline std::unique_ptr<StateFuzzHarness> harness;
};

TEST_P (StateFuzzRegression, InputIsHandledSoundly)
{
    juce::MemoryBlock input;
    // Stops here on an unreadable file, which would otherwise be replayed as an empty state and
    // might pass.
    ASSERT_TRUE (GetParam().loadFileAsData (input));
    // Compared with an empty string so that a failure prints the harness's own description.
    EXPECT_EQ (harness->run (input.getData(), input.getSize()), juce::String());
}

INSTANTIATE_TEST_SUITE_P (Inputs, StateFuzzRegression, ::testing::ValuesIn (regressionInputs()),
                          [] (const auto& info)
                          {
                              // GoogleTest accepts only letters, digits and underscores here, so
                              // "crash-1a" becomes "crash1a". Names must still differ after that,
                              // as duplicates are refused.
                              return info.param.getFileNameWithoutExtension()
                                  .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_")
                                  .toStdString();
                          });
} // namespace
