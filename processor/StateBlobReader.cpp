#include "StateBlobReader.h"

namespace
{
// The type markers of JUCE's var stream format.
enum VarMarker : juce::uint8
{
    intMarker = 1,
    trueMarker = 2,
    falseMarker = 3,
    doubleMarker = 4,
    stringMarker = 5,
    int64Marker = 6,
    arrayMarker = 7,
    binaryMarker = 8
};
} // namespace

juce::ValueTree StateBlobReader::read (const void* data, size_t numBytes)
{
    if (data == nullptr)
        return {};

    StateBlobReader reader (data, numBytes);
    auto tree = reader.readTree (0);
    return reader.unreadable ? juce::ValueTree() : tree;
}

StateBlobReader::StateBlobReader (const void* data, size_t numBytes)
    : bytes (static_cast<const juce::uint8*> (data)), size (numBytes)
{
}

juce::ValueTree StateBlobReader::readTree (int depth)
{
    if (depth > maximumDepth)
    {
        unreadable = true;
        return {};
    }

    const auto type = readString();

    if (unreadable || type.isEmpty())
        return {};

    juce::ValueTree tree (type);
    const auto numProperties = readCompressedInt();

    if (numProperties < 0)
        return tree;

    // Every property takes at least one byte, so running out of data ends the list.
    for (int i = 0; i < numProperties && remaining() > 0 && ! unreadable; ++i)
    {
        const auto name = readString();

        // An empty name carries no value, as in JUCE's reader.
        if (name.isNotEmpty())
        {
            const auto value = readVar (depth + 1);

            // A repeated name (JUCE never writes one) takes the last value, as
            // in JUCE's reader, but without comparing it with the earlier one:
            // for empty binary blocks, alone or inside arrays, JUCE's
            // comparison is a memcmp of null pointers.
            tree.removeProperty (name, nullptr);
            tree.setProperty (name, value, nullptr);
        }
    }

    const auto numChildren = readCompressedInt();

    for (int i = 0; i < numChildren && ! unreadable; ++i)
    {
        auto child = readTree (depth + 1);

        if (! child.isValid())
            break;

        tree.appendChild (child, nullptr);
    }

    return tree;
}

juce::var StateBlobReader::readVar (int depth)
{
    const auto numBytes = readCompressedInt();

    if (numBytes <= 0)
        return {};

    const auto payloadBytes = static_cast<size_t> (numBytes - 1);

    switch (readByte())
    {
        case intMarker:    return static_cast<int> (static_cast<juce::uint32> (readLittleEndian (4)));
        case int64Marker:  return static_cast<juce::int64> (readLittleEndian (8));
        case trueMarker:   return true;
        case falseMarker:  return false;

        case doubleMarker:
        {
            const auto bits = readLittleEndian (8);
            double value;
            std::memcpy (&value, &bits, sizeof (value));
            return value;
        }

        case stringMarker: return readText (payloadBytes);

        case binaryMarker:
        {
            const auto available = juce::jmin (payloadBytes, remaining());
            juce::MemoryBlock block (bytes + position, available);
            position += available;
            return block;
        }

        case arrayMarker:
        {
            if (depth >= maximumDepth)
            {
                unreadable = true;
                return {};
            }

            juce::Array<juce::var> elements;
            const auto numElements = readCompressedInt();

            // Each element takes at least one byte: what is missing is not padded out.
            for (int i = 0; i < numElements && remaining() > 0 && ! unreadable; ++i)
                elements.add (readVar (depth + 1));

            return elements;
        }

        default:
            position += juce::jmin (payloadBytes, remaining());
            return {};
    }
}

juce::String StateBlobReader::readString()
{
    // Up to and including the terminating zero, or to the end of the data.
    const auto* start = bytes + position;
    const auto* end = bytes + size;
    const auto* terminator = std::find (start, end, juce::uint8 { 0 });
    const auto length = static_cast<size_t> (terminator - start);
    position += juce::jmin (length + 1, remaining());
    return textFrom (start, length);
}

juce::String StateBlobReader::readText (size_t numBytes)
{
    const auto available = juce::jmin (numBytes, remaining());
    const auto* start = bytes + position;
    position += available;

    // A zero inside the text ends it, as it does for JUCE's strings.
    const auto* terminator = std::find (start, start + available, juce::uint8 { 0 });
    return textFrom (start, static_cast<size_t> (terminator - start));
}

juce::String StateBlobReader::textFrom (const juce::uint8* start, size_t length)
{
    const auto* text = reinterpret_cast<const char*> (start);

    if (length > static_cast<size_t> (std::numeric_limits<int>::max())
        || ! juce::CharPointer_UTF8::isValidString (text, static_cast<int> (length)))
    {
        unreadable = true;
        return {};
    }

    auto decoded = juce::String::fromUTF8 (text, static_cast<int> (length));

    // JUCE lets overlong sequences through, but writes a string back by the
    // characters it decoded: the text comes out shorter than it went in, the
    // stream after it is misread, and a restored state would not save as
    // itself. Only text whose characters encode as exactly these bytes is text.
    const juce::String reencoded (decoded.toUTF32());

    if (reencoded.getNumBytesAsUTF8() != length || std::memcmp (reencoded.toRawUTF8(), text, length) != 0)
    {
        unreadable = true;
        return {};
    }

    return decoded;
}

int StateBlobReader::readCompressedInt()
{
    // A size byte (top bit: negative) and that many little-endian bytes. A size
    // over four, or bytes missing, read as 0, as in JUCE's reader.
    const auto sizeByte = readByte();
    const auto numBytes = static_cast<size_t> (sizeByte & 0x7f);

    if (numBytes == 0 || numBytes > 4)
        return 0;

    if (remaining() < numBytes)
    {
        position = size;
        return 0;
    }

    const auto magnitude = static_cast<juce::uint32> (readLittleEndian (numBytes));
    const auto value = static_cast<juce::int64> (magnitude);
    const auto signedValue = (sizeByte & 0x80) != 0 ? -value : value;
    return static_cast<int> (juce::jlimit<juce::int64> (std::numeric_limits<int>::min(),
                                                        std::numeric_limits<int>::max(),
                                                        signedValue));
}

juce::uint64 StateBlobReader::readLittleEndian (size_t numBytes)
{
    // Too few bytes left read as 0, and are used up, as in JUCE's reader.
    if (remaining() < numBytes)
    {
        position = size;
        return 0;
    }

    juce::uint64 value = 0;

    for (size_t i = 0; i < numBytes; ++i)
        value |= static_cast<juce::uint64> (bytes[position + i]) << (8 * i);

    position += numBytes;
    return value;
}

juce::uint8 StateBlobReader::readByte()
{
    return remaining() > 0 ? bytes[position++] : juce::uint8 { 0 };
}
