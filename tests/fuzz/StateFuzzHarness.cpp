#include "StateFuzzHarness.h"
#include "ProcessorChecks.h"

StateFuzzHarness::StateFuzzHarness()
{
    processor.setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    processor.prepareToPlay (sampleRate, maximumBlockSize);
    freshState = ProcessorChecks::stateOf (processor);
    buffer.setSize (processor.getTotalNumOutputChannels(), maximumBlockSize);
}

juce::String StateFuzzHarness::run (const void* data, size_t size)
{
    // Every input starts from the same settings, so a failing input fails alone too.
    ProcessorChecks::restore (processor, freshState);

    processor.setStateInformation (data, static_cast<int> (juce::jmin (size, (size_t) std::numeric_limits<int>::max())));

    if (auto problem = ProcessorChecks::firstParameterOutsideItsRange (processor); problem.isNotEmpty())
        return "after restore: " + problem;

    // A host that opens a session restores, then activates: the oversampling
    // the state asks for is built then. Only a change needs the (slow) prepare.
    if (const auto os = juce::roundToInt (ProcessorChecks::raw (processor, "os")); os != preparedOversampling)
    {
        processor.prepareToPlay (sampleRate, maximumBlockSize);
        preparedOversampling = os;
    }

    for (auto numSamples : { maximumBlockSize, 37 })
        if (auto problem = playAndCheck (numSamples); problem.isNotEmpty())
            return "after a block of " + juce::String (numSamples) + ": " + problem;

    // What it saves now must read back as the same settings.
    const auto saved = ProcessorChecks::stateOf (processor);
    std::vector<float> before;

    for (auto* parameter : processor.getParameters())
        before.push_back (parameter->getValue());

    ProcessorChecks::restore (processor, saved);

    for (size_t i = 0; i < before.size(); ++i)
        if (processor.getParameters()[(int) i]->getValue() != before[i])
            return "the saved state does not restore parameter " + juce::String ((int) i);

    return {};
}

juce::String StateFuzzHarness::playAndCheck (int numSamples)
{
    buffer.setSize (buffer.getNumChannels(), numSamples, false, false, true);
    ProcessorChecks::fillProgramme (buffer, sampleRate, position, 0.9f);
    position += numSamples;
    processor.processBlock (buffer, midi);
    return ProcessorChecks::firstNonFiniteSample (buffer);
}
