/*
 * Checks the BinaryData lookups against the table in ResourceTable.h, which names each array and
 * size constant directly. The data lookup goes by a 32-bit hash of the name alone, while the file
 * name lookup compares the whole name, and several tests pin down that difference. The others
 * cover list order, unknown names, arrays shared between names, and whether embedded bytes match
 * their source files and load as a font.
 */
#include "ResourceTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{
// Computes h = 31 * h + c over the bytes, so "bg" gives 31 * 98 + 103 = 3141. The arithmetic is
// unsigned so that overflow wraps, and each byte passes through signed char so that values above
// 127 count as negative on every platform.
std::int32_t nameHash (const char* name)
{
    std::uint32_t h = 0;

    for (auto* p = name; *p != 0; ++p)
        h = 31u * h + (std::uint32_t) (std::int32_t) (signed char) *p;

    return (std::int32_t) h;
}

/** Replaces the last two characters so that the 31·h + c hash stays the same:
    the second to last rises by d, the last falls by 31·d. */
std::string hashTwin (std::string name, int d)
{
    // The name needs at least two characters. With d = 1, "bg_2_png" becomes "bg_2_poH": 'n' rises
    // by 1, adding 31 to the hash, and 'g' falls from 103 to 72, taking 31 away.
    const auto n = name.size();
    name[n - 2] = (char) (name[n - 2] + d);
    name[n - 1] = (char) (name[n - 1] - 31 * d);
    return name;
}
} // namespace

TEST (BinaryData, ListsHoldTheThirtyNamesAndFileNamesInOrder)
{
    // Stops the test on a wrong size, since the loop would otherwise index past the end of the
    // lists.
    ASSERT_EQ (BinaryData::namedResourceListSize, 30);

    for (int i = 0; i < 30; ++i)
    {
        SCOPED_TRACE (embeddedResources[i].fileName);
        EXPECT_STREQ (BinaryData::namedResourceList[i], embeddedResources[i].name);
        EXPECT_STREQ (BinaryData::originalFilenames[i], embeddedResources[i].fileName);
    }
}

TEST (BinaryData, EveryNameLooksUpItsOwnArrayAndSize)
{
    std::set<std::int32_t> hashes;

    for (const auto& r : embeddedResources)
    {
        SCOPED_TRACE (r.name);
        // Starts at a value no resource can have, so a lookup that leaves size untouched fails.
        int size = -1;
        EXPECT_EQ (BinaryData::getNamedResource (r.name, size), r.data);
        EXPECT_EQ (size, r.size);
        EXPECT_GT (r.size, 0);
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (r.name), r.fileName);
        hashes.insert (nameHash (r.name));
    }

    // Every hash must be distinct: with a lookup by hash alone, two names that collide could not
    // both reach their own data.
    EXPECT_EQ (hashes.size(), 30u);
}

TEST (BinaryData, NameHashesAreTheQuotedSigned32BitValues)
{
    EXPECT_EQ (nameHash ("bg_2_png"), -1310793694);
    EXPECT_EQ (nameHash ("Led_png"), 1717640661);
}

TEST (BinaryData, TheHashAloneDecidesOverSignedBytes)
{
    // An ASCII twin, and a twin whose last byte is above 127 and only
    // matches when bytes count as negative.
    const auto asciiTwin = hashTwin ("bg_2_png", 1);
    // Here 'g' falls by 124, from 103 to -21, which is the byte 235. Read as unsigned, that byte
    // would add 256 to the hash and miss.
    const auto highByteTwin = hashTwin ("Led_png", 4);
    ASSERT_LT ((signed char) highByteTwin.back(), 0);

    struct Case
    {
        std::string name;
        // A reference is enough because embeddedResource returns an entry with static lifetime.
        const EmbeddedResource& expected;
    };

    for (const Case& c : { Case { asciiTwin, embeddedResource ("bg_2_png") },
                           Case { highByteTwin, embeddedResource ("Led_png") } })
    {
        int size = 0;
        EXPECT_EQ (BinaryData::getNamedResource (c.name.c_str(), size), c.expected.data) << c.name;
        EXPECT_EQ (size, c.expected.size);
        // The same twin that finds the data finds no file name, because this lookup compares the
        // characters.
        EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (c.name.c_str()), nullptr) << c.name;
    }
}

TEST (BinaryData, UnknownNullEmptyAndWrongCaseNamesGiveNullAndZero)
{
    for (const char* name : { (const char*) nullptr, "", "BG_2_PNG", "bg_2.png", "bg_2_png " })
    {
        SCOPED_TRACE (name == nullptr ? "null" : name);
        // Starts nonzero to show that a failed lookup writes 0, even for a null name.
        int size = 1234;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr);
        EXPECT_EQ (size, 0);
        EXPECT_EQ (BinaryData::getNamedResourceOriginalFilename (name), nullptr);
    }
}

TEST (BinaryData, OriginalFilenameLookupComparesResourceNamesExactly)
{
    struct Case
    {
        const char* name;
        const char* expected;
    };

    for (const auto& c : { Case { "Input_Gain_x129_png", "Input Gain_x129.png" },
                           Case { "Input Gain_x129.png", nullptr },
                           Case { "input_gain_x129_png", nullptr },
                           Case { "VogieSemiBoldExpanded_ttf", "Vogie-SemiBoldExpanded.ttf" } })
    {
        SCOPED_TRACE (c.name);
        // EXPECT_STREQ matches a null expectation only with a null result, so an empty string
        // would fail here.
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (c.name), c.expected);
    }
}

TEST (BinaryData, BackgroundLookupGivesItsArrayAndSize)
{
    int size = 0;
    EXPECT_EQ (BinaryData::getNamedResource ("bg_2_png", size), BinaryData::bg_2_png);
    EXPECT_EQ (size, BinaryData::bg_2_pngSize);
}

// Files with equal bytes are carried once: every name of them points at one array.
TEST (BinaryData, SharedPicturesAreOneArrayUnderEveryName)
{
    // Rows with two names are padded with nullptr, which ends the inner loop below.
    const char* groups[][3] = { { "HP_Filter_x134_png", "LP_Filter_x134_png", nullptr },
                                { "Sidechain_A_png", "Sidechain_B_png", "Sidechain_C_png" },
                                { "VU2_x77_png", "VU1_x77_png", nullptr },
                                { "Input_Gain_x129_png", "Output_Gain_x129_png", nullptr },
                                { "BIAS_x76_png", "Sidechain_Gain_x76_png", nullptr } };

    for (const auto& group : groups)
    {
        const auto& first = embeddedResource (group[0]);

        for (int i = 1; i < 3 && group[i] != nullptr; ++i)
        {
            const auto& other = embeddedResource (group[i]);
            SCOPED_TRACE (other.name);
            // Compares addresses, not contents: equal bytes stored twice would fail.
            EXPECT_EQ (other.data, first.data);
            EXPECT_EQ (other.size, first.size);

            int size = 0;
            EXPECT_EQ (BinaryData::getNamedResource (other.name, size), first.data);
            EXPECT_EQ (size, first.size);
        }
    }
}

TEST (BinaryData, CommittedFilesAreEmbeddedUnchanged)
{
    for (const char* name : { "hysteresis_py", "VogieSemiBoldExpanded_ttf" })
    {
        const auto& r = embeddedResource (name);
        SCOPED_TRACE (r.fileName);
        juce::MemoryBlock source;
        ASSERT_TRUE (juce::File (OSTERLIND_RESOURCE_SOURCE_DIR).getChildFile (r.fileName).loadFileAsData (source));
        EXPECT_EQ (source, juce::MemoryBlock (r.data, (size_t) r.size));
    }
}

TEST (BinaryData, FontLoadsAsATypeface)
{
    auto typeface = juce::Typeface::createSystemTypefaceFor (BinaryData::VogieSemiBoldExpanded_ttf,
                                                             (size_t) BinaryData::VogieSemiBoldExpanded_ttfSize);
    ASSERT_NE (typeface, nullptr);
    EXPECT_TRUE (typeface->getName().isNotEmpty());
    // A positive width shows that the font supplies usable glyph metrics, not just a name.
    EXPECT_GT (juce::Font (typeface).getStringWidthFloat ("Default"), 0.0f);
}
