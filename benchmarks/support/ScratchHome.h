#pragma once

#include <filesystem>

/** Points HOME, and with it JUCE's documents and settings folders, at a fresh
    temporary folder for as long as it lives, so that what a benchmark builds
    (the plug-in's preset folder, say) stays out of the real user's. Make it
    before JUCE first asks for those folders. */
class ScratchHome
{
public:
    explicit ScratchHome (const char* namePrefix);
    ~ScratchHome();

    /** False when the folder could not be made; HOME is then unchanged. */
    bool isReady() const noexcept { return ! folder.empty(); }

    ScratchHome (const ScratchHome&) = delete;
    ScratchHome& operator= (const ScratchHome&) = delete;

private:
    std::filesystem::path folder;
};
