#include "EditorArtwork.h"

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

    // Started lazily: a processor that never opens an editor runs no threads for it.
    if (workers == nullptr)
        workers = std::make_unique<juce::ThreadPool> (workerCount());

    workers->addJob ([this, frames, pngData, pngSize] { decode (frames, pngData, pngSize); });
    return frames;
}

void EditorArtwork::decode (std::shared_ptr<FilmstripFrames> frames, const void* pngData, int pngSize)
{
    // Decoded here rather than through the image cache, which would hold the
    // whole strip for as long as anyone draws from it.
    frames->pack (juce::PNGImageFormat::loadFrom (pngData, (size_t) pngSize));
    sendChangeMessage();
}

juce::Image EditorArtwork::picture (const void* pngData, int pngSize)
{
    JUCE_ASSERT_MESSAGE_THREAD

    auto& held = pictures[pngData];

    if (held.isNull())
        held = juce::ImageCache::getFromMemory (pngData, pngSize);

    return held;
}

void EditorArtwork::waitUntilReady()
{
    if (workers == nullptr)
        return;

    while (workers->getNumJobs() > 0)
        juce::Thread::sleep (1);
}
