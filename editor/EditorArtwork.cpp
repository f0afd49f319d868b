#include "EditorArtwork.h"

#if defined(__GLIBC__)
 #include <malloc.h>
#endif

namespace
{
// Enough threads for the strips the editor decodes at once, on machines with
// fewer cores no more than there are.
int workerCount()
{
    return juce::jlimit (1, 8, juce::SystemStats::getNumCpus());
}
} // namespace

EditorArtwork::EditorArtwork() = default;

EditorArtwork::~EditorArtwork()
{
    cancelPendingUpdate();

    // The jobs broadcast from this object: they must be done before it goes.
    if (workers != nullptr)
        workers->removeAllJobs (false, -1);
}

std::shared_ptr<FilmstripFrames> EditorArtwork::filmstrip (const void* pngData, int pngSize, int frameHeight, int frameCount)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (auto found = strips.find (pngData); found != strips.end())
        return found->second;

    auto frames = std::make_shared<FilmstripFrames> (pngData, frameHeight, frameCount);
    strips.emplace (pngData, frames);

    waiting.push_back ([this, frames, pngData, pngSize] { decode (frames, pngData, pngSize); });
    return frames;
}

void EditorArtwork::startDecodingSoon()
{
    if (! waiting.empty())
        triggerAsyncUpdate();
}

void EditorArtwork::handleAsyncUpdate()
{
    startDecoding();
}

void EditorArtwork::startDecoding()
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (waiting.empty())
        return;

    // Started lazily: a processor that never shows an editor runs no threads for it.
    if (workers == nullptr)
        workers = std::make_unique<juce::ThreadPool> (workerCount());

    for (auto& job : waiting)
        workers->addJob (std::move (job));

    waiting.clear();
}

void EditorArtwork::decode (std::shared_ptr<FilmstripFrames> frames, const void* pngData, int pngSize)
{
    // Decoded here rather than through the image cache, which would hold the
    // whole strip for as long as anyone draws from it.
    frames->pack (juce::PNGImageFormat::loadFrom (pngData, (size_t) pngSize));

   #if defined(__GLIBC__)
    // Decoding a strip goes through buffers the size of the whole strip, which
    // the allocator would otherwise keep in this thread's heap long after the
    // packed frames are all that is left.
    malloc_trim (0);
   #endif

    sendChangeMessage();
}

void EditorArtwork::preparePicture (const void* pngData, int pngSize)
{
    JUCE_ASSERT_MESSAGE_THREAD

    if (pictures[pngData].isValid() || pendingPictures.count (pngData) > 0)
        return;

    // A thread of its own at normal priority: the picture is wanted by the
    // first paint, ahead of the strips.
    pendingPictures.emplace (pngData, std::async (std::launch::async, [pngData, pngSize]
    {
        return juce::ImageFileFormat::loadFrom (pngData, (size_t) pngSize);
    }));
}

juce::Image EditorArtwork::picture (const void* pngData, int pngSize)
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto& held = pictures[pngData];

    if (auto pending = pendingPictures.find (pngData); pending != pendingPictures.end())
    {
        held = pending->second.get();
        pendingPictures.erase (pending);
    }

    if (held.isNull())
        held = juce::ImageCache::getFromMemory (pngData, pngSize);

    return held;
}

size_t EditorArtwork::heldBytes() const
{
    size_t total = 0;

    for (const auto& [data, frames] : strips)
        total += frames->heldBytes();

    for (const auto& [data, image] : pictures)
        total += (size_t) image.getWidth() * (size_t) image.getHeight() * (image.getFormat() == juce::Image::RGB ? 3u : 4u);

    return total;
}

void EditorArtwork::waitUntilReady()
{
    startDecoding();

    if (workers == nullptr)
        return;

    while (workers->getNumJobs() > 0)
        juce::Thread::sleep (1);
}
