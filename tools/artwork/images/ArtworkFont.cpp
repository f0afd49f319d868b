/*
 * Supplies printed legends with one typeface, chosen once in the constructor and afterwards only
 * scaled by withHeight. The constructor searches for the font file, reads its bytes and builds the
 * typeface from them; a failed search or read leaves the pointer null. withHeight tests that
 * pointer on each call and falls back to a bold sans of the same height, so a missing file changes
 * the lettering but doesn't stop the drawing.
 */
#include "ArtworkFont.h"

namespace
{
constexpr const char* fontFileName = "Vogie-SemiBoldExpanded.ttf";

juce::File sourceDirFromCache (const juce::File& cacheFile)
{
    juce::StringArray lines;
    cacheFile.readLines (lines);

    for (const auto& line : lines)
        if (line.startsWith ("CMAKE_HOME_DIRECTORY:INTERNAL="))
            return juce::File (line.fromFirstOccurrenceOf ("=", false, false).trim());

    return {};
}
} // namespace

ArtworkFont::ArtworkFont (const juce::File& outputFolder)
{
    auto file = findFontFile (outputFolder);
    juce::MemoryBlock data;

    if (file.existsAsFile() && file.loadFileAsData (data) && data.getSize() > 0)
        typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
}

juce::Font ArtworkFont::withHeight (float height) const
{
    if (typeface != nullptr)
        return juce::Font (typeface).withHeight (height);

    return juce::Font (juce::Font::getDefaultSansSerifFontName(), height, juce::Font::bold);
}

// The generator runs inside the build tree, so the committed font is found by
// walking up to the source tree (directly, or through CMake's cache).
juce::File ArtworkFont::findFontFile (const juce::File& outputFolder)
{
   #ifdef OSTERLIND_FONT_FILE
    if (juce::File committed (OSTERLIND_FONT_FILE); committed.existsAsFile())
        return committed;
   #endif

    if (auto here = outputFolder.getChildFile (fontFileName); here.existsAsFile())
        return here;

    // The root is its own parent, which ends the loop before the root itself is tried. A cache
    // whose source folder lacks the font doesn't stop the walk; the next parent is tried.
    for (auto dir = outputFolder; dir.getParentDirectory() != dir; dir = dir.getParentDirectory())
    {
        if (auto candidate = dir.getChildFile ("resources").getChildFile (fontFileName); candidate.existsAsFile())
            return candidate;

        if (auto cache = dir.getChildFile ("CMakeCache.txt"); cache.existsAsFile())
            if (auto source = sourceDirFromCache (cache); source.isDirectory())
                if (auto candidate = source.getChildFile ("resources").getChildFile (fontFileName); candidate.existsAsFile())
                    return candidate;
    }

    return {};
}
