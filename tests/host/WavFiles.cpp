/*
 * Loads a whole WAV file into a float buffer together with its format, and saves a buffer as a
 * 32-bit WAV, with both directions reporting failure through a bool.
 */
#include "WavFiles.h"

bool WavFiles::read (const juce::File& file, Contents& contents)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
        return false;

    contents.sampleRate = reader->sampleRate;
    contents.bitsPerSample = reader->bitsPerSample;
    contents.floatingPoint = reader->usesFloatingPointData;
    // Takes the file's own channel count and length, so the read that follows starts at sample 0
    // and covers the whole buffer.
    contents.samples.setSize (static_cast<int> (reader->numChannels), static_cast<int> (reader->lengthInSamples));
    return reader->read (&contents.samples, 0, contents.samples.getNumSamples(), 0, true, true);
}

bool WavFiles::writeFloat (const juce::File& file, const juce::AudioBuffer<float>& samples, double sampleRate)
{
    juce::WavAudioFormat wav;
    auto stream = file.createOutputStream();

    if (stream == nullptr)
        return false;

    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, static_cast<unsigned int> (samples.getNumChannels()), 32, {}, 0));

    if (writer == nullptr)
        return false;

    // From here the writer owns the stream; had its creation failed, the unique_ptr would still
    // have freed it.
    stream.release();
    return writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
}
