/*
 * Encodes double samples as complete WAV files in memory. One path converts to float and lets
 * JUCE's writer build the file; the other writes each header field by hand, in file order,
 * followed by the samples. Full scale is 1.0 in both.
 */
#include "WavEncoding.h"

#include <cmath>

namespace WavEncoding
{
juce::MemoryBlock pcm (const Channels& channels, double sampleRate, int bitsPerSample)
{
    // The first channel sets the length, so the others must be at least as long.
    const auto numFrames = channels.empty() ? 0 : (int) channels.front().size();
    juce::AudioBuffer<float> buffer ((int) channels.size(), numFrames);

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int n = 0; n < numFrames; ++n)
            buffer.setSample (c, n, (float) channels[(size_t) c][(size_t) n]);

    // Declared before the stream and the writer so that it outlives both, as they write into it.
    juce::MemoryBlock block;
    auto stream = std::make_unique<juce::MemoryOutputStream> (block, false);
    std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
        stream.get(), sampleRate, (unsigned int) buffer.getNumChannels(), bitsPerSample, {}, 0));

    // No writer means JUCE refused the format; the stream is still owned here and the caller gets
    // an empty block.
    if (writer == nullptr)
        return {};

    stream.release(); // the writer owns it now
    writer->writeFromAudioSampleBuffer (buffer, 0, numFrames);
    writer.reset(); // finishes the header
    return block;
}

juce::MemoryBlock extensibleMono16 (const std::vector<double>& samples, double sampleRate)
{
    // 16 bytes of basic fields, 2 for the extension size and 22 of extension.
    constexpr int formatChunkSize = 40;
    constexpr int frontCentre = 0x4;
    constexpr juce::uint8 pcmSubFormatTail[] = { 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };

    const auto dataSize = (int) samples.size() * 2;
    const auto rate = (int) sampleRate;

    juce::MemoryOutputStream out;

    out.write ("RIFF", 4);
    // Counts everything after this field: 1024 samples make 2048 data bytes, so it holds 2108 and
    // the file has 2116 bytes.
    out.writeInt (4 + 8 + formatChunkSize + 8 + dataSize);
    out.write ("WAVE", 4);

    out.write ("fmt ", 4);
    out.writeInt (formatChunkSize);
    out.writeShort ((short) (juce::uint16) 0xfffe); // WAVE_FORMAT_EXTENSIBLE
    out.writeShort (1);                              // channels
    out.writeInt (rate);
    out.writeInt (rate * 2);                         // bytes per second
    out.writeShort (2);                              // block align
    out.writeShort (16);                             // bits per sample
    out.writeShort (22);                             // size of the extension
    out.writeShort (16);                             // valid bits per sample
    out.writeInt (frontCentre);
    out.writeInt (1);                                // sub-format GUID: PCM
    out.writeShort (0x0000);
    out.writeShort (0x0010);
    out.write (pcmSubFormatTail, sizeof (pcmSubFormatTail));

    out.write ("data", 4);
    out.writeInt (dataSize);

    // 1.0 scales to 32768, one more than a short holds, so it is limited to 32767; -1.0 fits
    // exactly.
    for (auto x : samples)
        out.writeShort ((short) juce::jlimit (-32768L, 32767L, std::lround (x * 32768.0)));

    return out.getMemoryBlock();
}
} // namespace WavEncoding
