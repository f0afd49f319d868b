/*
 * Streams rendered blocks to disk through a JUCE writer: write() and close() need a successful
 * open() first, and close() destroys the writer, so further writing needs another open().
 */
#include "WavFileWriter.h"

juce::Result WavFileWriter::open (const juce::File& fileToWrite, double sampleRate, int numChannels)
{
    file = fileToWrite;

    // A stale longer file must not keep its tail.
    if (file.exists() && ! file.deleteFile())
        return failure();

    auto stream = std::make_unique<juce::FileOutputStream> (file);

    if (! stream->openedOk())
        return failure();

    juce::WavAudioFormat wav;
    // The stream is only lent at this point: if no writer comes back, the local pointer still owns
    // it and frees it on return.
    writer.reset (wav.createWriterFor (stream.get(), sampleRate, static_cast<unsigned int> (numChannels), 32, {}, 0));

    if (writer == nullptr)
        return failure();

    stream.release(); // the writer owns it now
    return juce::Result::ok();
}

juce::Result WavFileWriter::write (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    return writer->writeFromAudioSampleBuffer (buffer, 0, numSamples) ? juce::Result::ok() : failure();
}

juce::Result WavFileWriter::close()
{
    // Flushing comes first because destroying the writer returns no result that could be reported.
    const auto flushed = writer->flush();
    writer.reset(); // writes the header with the final length
    return flushed ? juce::Result::ok() : failure();
}

juce::Result WavFileWriter::failure() const
{
    return juce::Result::fail ("cannot write the WAV file " + file.getFullPathName());
}
