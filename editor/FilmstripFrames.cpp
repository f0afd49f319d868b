/*
 * Keeps a tall strip as separately deflated frames and inflates them one at a time for drawing.
 * pack() fills in the counts and blocks, then sets ready; frame() checks ready before it touches
 * them. A strip from fromImage() skips the packing, and its frames are cut straight from the
 * image. frame() reorders its list of recent frames without a lock, so calls to it must not
 * overlap.
 */
#include "FilmstripFrames.h"

#include <future>

namespace
{
// Deflate's fastest level: the row differences of the rendered artwork are
// mostly small, and packing runs once per process on every strip.
constexpr int packingLevel = 1;

size_t rowBytes (const juce::Image::BitmapData& data)
{
    // Pixel bytes only: padding at the end of a line is neither packed nor restored.
    return (size_t) (data.width * data.pixelStride);
}
} // namespace

FilmstripFrames::FilmstripFrames (const void* data, int height, int count)
    : sourceData (data), frameHeight (height), numFrames (count)
{
}

std::shared_ptr<FilmstripFrames> FilmstripFrames::fromImage (juce::Image strip, int height, int count)
{
    // An invalid strip gets 0 frames, so frame() returns an empty image for every index.
    auto frames = std::make_shared<FilmstripFrames> (nullptr, height, strip.isValid() ? count : 0);
    frames->frameWidth = strip.getWidth();
    frames->decoded = std::move (strip);
    frames->ready.store (true, std::memory_order_release);
    return frames;
}

void FilmstripFrames::pack (const juce::Image& strip)
{
    jassert (! isReady());

    if (strip.isValid() && frameHeight > 0)
    {
        // A strip of 1000 rows with frames of 125 holds 8 frames, even if 77 were asked for.
        numFrames = juce::jmin (numFrames, strip.getHeight() / frameHeight);
        frameWidth = strip.getWidth();

        // unpack() writes the bytes into an ARGB image, so they must be packed in that same
        // layout.
        const auto argb = strip.convertedToFormat (juce::Image::ARGB);
        const juce::Image::BitmapData data (argb, juce::Image::BitmapData::readOnly);
        // Sized before the halves start: each then writes only its own elements, and none of them
        // moves.
        packed.resize ((size_t) juce::jmax (0, numFrames));

        // Deflating is most of the work after the decode: the two halves go
        // at once, so that the strip is on screen sooner.
        const auto half = numFrames / 2;
        auto firstHalf = std::async (std::launch::async, [this, &data, half] { packFrames (data, 0, half); });
        packFrames (data, half, numFrames);
        // The other half still reads data by reference, so it must finish before this scope ends.
        firstHalf.wait();
    }
    else
    {
        numFrames = 0;
    }

    // Comes last, so that a reader that sees ready also sees the counts and blocks. It is set
    // after a failed decode too, with 0 frames.
    ready.store (true, std::memory_order_release);
}

void FilmstripFrames::packFrames (const juce::Image::BitmapData& data, int first, int end)
{
    const auto bytes = rowBytes (data);
    juce::HeapBlock<juce::uint8> difference (bytes);

    for (int f = first; f < end; ++f)
    {
        juce::MemoryOutputStream out (packed[(size_t) f], false);
        juce::GZIPCompressorOutputStream deflater (out, packingLevel);

        for (int y = 0; y < frameHeight; ++y)
        {
            // The first row of a frame is stored unchanged, so a frame can be unpacked without its
            // neighbours.
            const auto* row = data.getLinePointer (f * frameHeight + y);
            const auto* above = y > 0 ? data.getLinePointer (f * frameHeight + y - 1) : nullptr;

            // Differences wrap at 256: a 3 below a 250 is stored as 9, and unpack() adds 250 + 9 =
            // 259, which wraps back to 3.
            for (size_t i = 0; i < bytes; ++i)
                difference[i] = (juce::uint8) (row[i] - (above != nullptr ? above[i] : 0));

            deflater.write (difference, bytes);
        }

        deflater.flush();
    }
}

juce::Image FilmstripFrames::unpack (int index) const
{
    if (decoded.isValid())
        return decoded.getClippedImage ({ 0, index * frameHeight, frameWidth, frameHeight });

    juce::Image image (juce::Image::ARGB, frameWidth, frameHeight, false);
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    const auto bytes = rowBytes (data);

    const auto& block = packed[(size_t) index];
    // The inflater owns the stream, which reads the block in place rather than copying it.
    juce::GZIPDecompressorInputStream inflater (new juce::MemoryInputStream (block, false), true);

    for (int y = 0; y < frameHeight; ++y)
    {
        auto* row = data.getLinePointer (y);

        if (inflater.read (row, (int) bytes) != (int) bytes)
            return {};

        if (y > 0)
        {
            const auto* above = data.getLinePointer (y - 1);

            // The row above is already restored here, which is why rows must be unpacked from top
            // to bottom.
            for (size_t i = 0; i < bytes; ++i)
                row[i] = (juce::uint8) (row[i] + above[i]);
        }
    }

    return image;
}

juce::Image FilmstripFrames::frame (int index)
{
    if (! isReady() || index < 0 || index >= numFrames)
        return {};

    for (size_t i = 0; i < recent.size(); ++i)
        if (recent[i].index == index)
        {
            // Moves the hit to the front: with 5, 8, 2 in the list, asking for 2 leaves 2, 5, 8.
            std::rotate (recent.begin(), recent.begin() + (std::ptrdiff_t) i, recent.begin() + (std::ptrdiff_t) i + 1);
            return recent.front().image;
        }

    auto image = unpack (index);

    // The list runs from latest to oldest use, so the entry dropped is the one unused for longest.
    if (recent.size() == recentFrames)
        recent.pop_back();

    recent.insert (recent.begin(), { index, image });
    return image;
}

size_t FilmstripFrames::heldBytes() const noexcept
{
    if (decoded.isValid())
        return (size_t) decoded.getWidth() * (size_t) decoded.getHeight() * 4;

    // Counts the deflated blocks only, not the unpacked images in the recent list.
    size_t total = 0;

    for (const auto& block : packed)
        total += block.getSize();

    return total;
}
