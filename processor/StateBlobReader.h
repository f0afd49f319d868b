#pragma once

#include <JuceHeader.h>

/** Reads a state blob, JUCE's binary value-tree stream, giving the same tree as
    juce::ValueTree::readFromData for anything that JUCE writes, and for data
    cut short the part that is there.

    The blob comes from outside (a host session, a preset file), so it is read
    defensively: JUCE's own reader trusts the counts in the stream, and a few
    damaged bytes can make it reserve gigabytes, spin for minutes over a count
    of properties that are not there, or recurse until the stack runs out. Here
    a count never reserves more than the bytes left can hold, reading stops
    where the data ends, and a blob nested deeper than any state could be, or
    holding text that is not UTF-8, is not a state. */
class StateBlobReader
{
public:
    /** The tree in the data, or an invalid tree when there is none. */
    static juce::ValueTree read (const void* data, size_t numBytes);

    /** Deeper than this (trees inside trees, arrays inside arrays) is not a state. */
    static constexpr int maximumDepth = 32;

private:
    StateBlobReader (const void* data, size_t numBytes);

    juce::ValueTree readTree (int depth);
    juce::var readVar (int depth);
    juce::String readString();
    juce::String readText (size_t numBytes);
    juce::String textFrom (const juce::uint8* start, size_t length);
    int readCompressedInt();
    juce::uint64 readLittleEndian (size_t numBytes);
    juce::uint8 readByte();
    size_t remaining() const noexcept { return size - position; }

    const juce::uint8* bytes;
    size_t size;
    size_t position = 0;
    bool unreadable = false;
};
