/*
 * Streams a WAV file from start to end: open checks the header and keeps the reader, then each
 * readNext call continues where the last one stopped. It needs a successful open first, since it
 * uses the reader directly.
 */
#include "WavFileSource.h"

juce::Result WavFileSource::open (const juce::File& fileToRead)
{
    file = fileToRead;

    const auto unreadable = [this] (const juce::String& why)
    {
        return juce::Result::fail ("cannot read the WAV file " + file.getFullPathName() + ": " + why);
    };

    auto stream = std::make_unique<juce::FileInputStream> (file);

    if (! stream->openedOk())
        return unreadable ("cannot open it");

    juce::WavAudioFormat wav;
    // The reader owns the stream from here on and keeps the file open between blocks.
    reader.reset (wav.createReaderFor (stream.release(), true));

    if (reader == nullptr)
        return unreadable ("not a WAV file");

    if (reader->sampleRate <= 0.0 || reader->numChannels < 1 || reader->lengthInSamples < 0)
        return unreadable ("no usable sample rate, channels or length");

    return juce::Result::ok();
}

juce::Result WavFileSource::readNext (juce::AudioBuffer<float>& buffer, int numSamples)
{
    if (! reader->read (&buffer, 0, numSamples, position, true, true))
        return juce::Result::fail ("cannot read the samples of " + file.getFullPathName());

    // Moves on only after a successful read, so a failed one leaves the position unchanged.
    position += numSamples;
    return juce::Result::ok();
}
