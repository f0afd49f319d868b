/*
 * Moves whole WAV files between disk and one in-memory buffer, with each failure returned as a
 * Result that names the file. In read, the header is checked before the caller's Audio is touched;
 * in writeFloat, an existing file is deleted before the new one is opened, so a later failure does
 * not bring the old one back.
 */
#include "WavFile.h"

juce::Result WavFile::read (const juce::File& file, Audio& audio)
{
    const auto unreadable = [&file] (const juce::String& why)
    {
        return juce::Result::fail ("cannot read the WAV file " + file.getFullPathName() + ": " + why);
    };

    auto stream = std::make_unique<juce::FileInputStream> (file);

    if (! stream->openedOk())
        return unreadable ("cannot open it");

    juce::WavAudioFormat wav;
    // The reader factory takes over the stream at once, and the true flag makes it delete the
    // stream even when it finds no WAV.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (stream.release(), true));

    if (reader == nullptr)
        return unreadable ("not a WAV file");

    // AudioBuffer counts samples in int, so a longer file is turned away before the narrowing cast
    // below.
    if (reader->sampleRate <= 0.0 || reader->numChannels < 1
        || reader->lengthInSamples > std::numeric_limits<int>::max())
        return unreadable ("unsupported rate, channel count or length");

    const auto numSamples = static_cast<int> (reader->lengthInSamples);
    audio.samples.setSize (static_cast<int> (reader->numChannels), numSamples);
    audio.sampleRate = reader->sampleRate;

    if (! reader->read (&audio.samples, 0, numSamples, 0, true, true))
        return unreadable ("its samples cannot be read");

    return juce::Result::ok();
}

juce::Result WavFile::writeFloat (const juce::File& file, const Audio& audio)
{
    const auto unwritable = juce::Result::fail ("cannot write the WAV file " + file.getFullPathName());

    // A stale longer file must not keep its tail.
    if (file.exists() && ! file.deleteFile())
        return unwritable;

    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (! stream->openedOk())
        return unwritable;

    juce::WavAudioFormat wav;
    // Unlike the reader factory, this one leaves the stream with the caller when it returns null,
    // so the unique_ptr keeps it until a writer exists. For WAV, 32 bits means float samples.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), audio.sampleRate,
                             static_cast<unsigned int> (audio.samples.getNumChannels()), 32, {}, 0));

    if (writer == nullptr)
        return unwritable;

    stream.release(); // the writer owns it now

    if (! writer->writeFromAudioSampleBuffer (audio.samples, 0, audio.samples.getNumSamples()))
        return unwritable;

    writer.reset(); // flushes the header with the final length
    return juce::Result::ok();
}
