// libFuzzer entry: arbitrary bytes as a stored state for a prepared processor.

#include "StateFuzzHarness.h"

#include <cstdio>
#include <cstdlib>

namespace
{
// Built with assertions logged through juce::Logger, so a JUCE assertion that
// the input provokes stops the run like a crash and leaves the input behind.
class AssertionsAreFatal : public juce::Logger
{
    void logMessage (const juce::String& message) override
    {
        std::fprintf (stderr, "%s\n", message.toRawUTF8());

        if (message.startsWith ("JUCE Assertion failure"))
            std::abort();
    }
};

struct FuzzSession
{
    FuzzSession() { juce::Logger::setCurrentLogger (&logger); }
    ~FuzzSession() { juce::Logger::setCurrentLogger (nullptr); }

    AssertionsAreFatal logger;
    juce::ScopedJuceInitialiser_GUI juce;
    StateFuzzHarness harness;
};

FuzzSession* session = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    session = new FuzzSession();
    std::atexit ([] { delete session; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (auto problem = session->harness.run (data, size); problem.isNotEmpty())
    {
        std::fprintf (stderr, "state fuzz: %s\n", problem.toRawUTF8());
        std::abort();
    }

    return 0;
}
