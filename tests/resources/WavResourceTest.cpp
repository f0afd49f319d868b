/*
 * Checks the embedded WAV files at three levels: raw header fields, decoded format and samples,
 * and the level they give in a convolution. readFormatChunk parses the header itself, while
 * readerFor decodes through JUCE. The last test plays a 1 kHz sine through each impulse response
 * and compares the resulting gains.
 */
#include "ResourceTable.h"

#include <gtest/gtest.h>

namespace
{
struct WavFormat
{
    // These defaults remain when the field is not found: 0 for the tag and -1 for a mask that the
    // header does not carry.
    int formatTag = 0, channelMask = -1;
    juce::MemoryBlock subFormat;
};

/** The fields of the file's "fmt " chunk, read straight from its bytes. */
WavFormat readFormatChunk (const EmbeddedResource& r)
{
    juce::MemoryInputStream in (r.data, (size_t) r.size, false);
    WavFormat result;

    if (in.readInt() != (int) juce::ByteOrder::littleEndianInt ("RIFF"))
        return result;

    in.readInt();
    in.readInt(); // "WAVE"

    while (! in.isExhausted())
    {
        const auto id = in.readInt();
        const auto size = in.readInt();
        // Worked out before the fields are read, so it counts from the start of the chunk's data.
        // Chunks are padded to an even length: a size of 5 moves on by 6.
        const auto next = in.getPosition() + size + (size & 1);

        if (id == (int) juce::ByteOrder::littleEndianInt ("fmt "))
        {
            // readShort is signed and would turn 0xfffe into -2; the cast keeps it at 65534 for
            // the comparison below.
            result.formatTag = (juce::uint16) in.readShort();

            // The extensible layout takes 40 bytes: 2 for the tag, 18 skipped, 4 for the channel
            // mask and 16 for the sub-format. A shorter chunk would have the mask read from
            // whatever follows it.
            if (result.formatTag == 0xfffe && size >= 40)
            {
                in.skipNextBytes (18); // channels up to valid bits
                result.channelMask = in.readInt();
                in.readIntoMemoryBlock (result.subFormat, 16);
            }

            return result;
        }

        in.setPosition (next);
    }

    return result;
}

std::unique_ptr<juce::AudioFormatReader> readerFor (const EmbeddedResource& r)
{
    // The reader owns the stream, and the true argument deletes it if no reader can be made. The
    // stream does not copy the bytes, which is fine for static resource data.
    return std::unique_ptr<juce::AudioFormatReader> (juce::WavAudioFormat().createReaderFor (
        new juce::MemoryInputStream (r.data, (size_t) r.size, false), true));
}
} // namespace

TEST (WavResources, EveryWavReadsBackInItsFormat)
{
    struct Case
    {
        const char* name;
        int formatTag, channels;
        double sampleRate;
        int bits, frames;
    };

    const Case cases[] = {
        { "analysis_wav", 1, 2, 44100.0, 24, 16396 },
        { "KESTRANE_A_wav", 1, 2, 44100.0, 24, 3446 },
        { "KESTRANE_B_wav", 1, 2, 44100.0, 24, 689 },
        { "KESTRANE_C_wav", 0xfffe, 1, 96000.0, 16, 1024 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto& r = embeddedResource (c.name);
        auto reader = readerFor (r);
        ASSERT_NE (reader, nullptr);

        EXPECT_EQ (readFormatChunk (r).formatTag, c.formatTag);
        EXPECT_EQ ((int) reader->numChannels, c.channels);
        EXPECT_EQ (reader->sampleRate, c.sampleRate);
        EXPECT_EQ ((int) reader->bitsPerSample, c.bits);
        EXPECT_FALSE (reader->usesFloatingPointData);
        EXPECT_EQ (reader->lengthInSamples, (juce::int64) c.frames);
    }
}

TEST (WavResources, TypeCResponseIsMarkedFrontCentrePcm)
{
    const auto format = readFormatChunk (embeddedResource ("KESTRANE_C_wav"));
    // The PCM sub-format GUID in file byte order. Its first two bytes hold 1, the tag that the
    // plain PCM files store directly.
    const juce::uint8 pcmGuid[] = { 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                    0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71 };

    EXPECT_EQ (format.formatTag, 0xfffe);
    EXPECT_EQ (format.channelMask, 0x4);
    EXPECT_EQ (format.subFormat, juce::MemoryBlock (pcmGuid, sizeof (pcmGuid)));

    auto reader = readerFor (embeddedResource ("KESTRANE_C_wav"));
    ASSERT_NE (reader, nullptr);
    EXPECT_EQ (reader->metadataValues["ChannelMask"], "4");
}

TEST (WavResources, ImpulseResponsesStartAtOnceAndDoNotClip)
{
    for (const char* name : { "KESTRANE_A_wav", "KESTRANE_B_wav", "KESTRANE_C_wav" })
    {
        SCOPED_TRACE (name);
        auto reader = readerFor (embeddedResource (name));
        ASSERT_NE (reader, nullptr);

        juce::AudioBuffer<float> response ((int) reader->numChannels, (int) reader->lengthInSamples);
        ASSERT_TRUE (reader->read (&response, 0, response.getNumSamples(), 0, true, true));

        for (int c = 0; c < response.getNumChannels(); ++c)
        {
            const auto* x = response.getReadPointer (c);
            const auto n = response.getNumSamples();
            // Compares magnitudes so that a negative peak counts too; subtracting x turns the
            // pointer into a sample index.
            const auto peakAt = std::max_element (x, x + n, [] (float a, float b) { return std::abs (a) < std::abs (b); }) - x;

            // A response whose energy came late would delay the type stage
            // beyond the latency it reports.
            EXPECT_LT (peakAt, 4);
            EXPECT_GT (std::abs (x[peakAt]), 0.1f);
            EXPECT_LT (std::abs (x[peakAt]), 0.99f);
            // The tail must have decayed to 80 dB below full scale, so the response does not end
            // in an audible step.
            EXPECT_LT (std::abs (x[n - 1]), 1.0e-4f);
        }
    }
}

TEST (WavResources, TypeResponsesGiveTheUnitsComparableGainsAt1kHz)
{
    // Each type's fixed gains around its response, and whether the
    // convolution normalises it, as the type stage loads them.
    struct Case
    {
        const char* name;
        float input, output;
        juce::dsp::Convolution::Trim trim;
        juce::dsp::Convolution::Normalise normalise;
    };

    const Case cases[] = {
        { "KESTRANE_A_wav", 3.6f, 3.0f, juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no },
        { "KESTRANE_B_wav", 4.5f, 9.0f, juce::dsp::Convolution::Trim::yes, juce::dsp::Convolution::Normalise::yes },
        { "KESTRANE_C_wav", 4.0f, 10.5f, juce::dsp::Convolution::Trim::yes, juce::dsp::Convolution::Normalise::yes },
    };

    constexpr double sampleRate = 44100.0;
    constexpr int blockSize = 512, numBlocks = 64;
    std::vector<double> gainsDb;

    for (const auto& c : cases)
    {
        const auto& r = embeddedResource (c.name);
        juce::dsp::Convolution convolution { juce::dsp::Convolution::NonUniform { 128 } };
        // Loading is asynchronous in general, but the prepare call that follows makes sure this
        // response is active from the first block. The convolution resamples a response stored at
        // another rate, such as KESTRANE_C at 96 kHz.
        convolution.loadImpulseResponse (r.data, (size_t) r.size, juce::dsp::Convolution::Stereo::no, c.trim, 0, c.normalise);
        convolution.prepare ({ sampleRate, (juce::uint32) blockSize, 1 });

        juce::AudioBuffer<float> block (1, blockSize);
        double sumSquares = 0.0;
        int measured = 0;

        for (int b = 0; b < numBlocks; ++b)
        {
            // The phase comes from the running sample index b * blockSize + n, so the sine
            // continues across blocks without a click. The block is refilled each time because
            // processing overwrites it.
            for (int n = 0; n < blockSize; ++n)
                block.setSample (0, n, (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * (b * blockSize + n) / sampleRate));

            juce::dsp::AudioBlock<float> audio (block);
            convolution.process (juce::dsp::ProcessContextReplacing<float> (audio));

            // The first 32 blocks let the convolution settle. The other 32 give 16384 samples,
            // about 0.37 seconds or 371 cycles, so a partial cycle hardly affects the mean.
            if (b >= numBlocks / 2)
                for (int n = 0; n < blockSize; ++n, ++measured)
                    sumSquares += juce::square ((double) block.getSample (0, n));
        }

        // A sine's peak is its RMS times the square root of 2, and the input peaks at 1, so this
        // value is the gain itself.
        const auto rms = std::sqrt (sumSquares / measured) * std::sqrt (2.0);
        gainsDb.push_back (juce::Decibels::gainToDecibels (rms * c.input * c.output));
    }

    // A is stored at its own level; it must sit between B and C, within a
    // couple of dB, so that switching types does not jump in level.
    EXPECT_NEAR (gainsDb[0], 0.5 * (gainsDb[1] + gainsDb[2]), 1.0);
    EXPECT_NEAR (gainsDb[1], gainsDb[2], 4.0);
}
