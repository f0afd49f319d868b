/*
 * Exercises StateBlobReader with blobs in JUCE's binary ValueTree format, some written by JUCE and
 * some assembled byte by byte. blobOf serialises a tree, bytes and text make fragments, operator+
 * joins them, and read passes the result to the reader. For well-formed blobs JUCE's own parser is
 * the reference. For damaged ones the tests state whether a tree comes back and which parts of it
 * survive. The format stores a type name, a property count with the properties, then a child count
 * with the children.
 */
#include "StateBlobReader.h"
#include "ProcessorChecks.h"

#include <gtest/gtest.h>

namespace
{
juce::MemoryBlock blobOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock blob;
    juce::MemoryOutputStream stream (blob, false);
    tree.writeToStream (stream);
    return blob;
}

// Takes one byte from each int at its lowest address, which is the low byte on a little-endian
// machine, so 0xff gives the single byte ff.
juce::MemoryBlock bytes (std::initializer_list<int> values)
{
    juce::MemoryBlock block;

    for (auto v : values)
        block.append (&v, 1);

    return block;
}

// Takes the left operand by value, so a shared fragment such as the root name stays unchanged when
// many cases append to it.
juce::MemoryBlock operator+ (juce::MemoryBlock a, const juce::MemoryBlock& b)
{
    a.append (b.getData(), b.getSize());
    return a;
}

// The +1 keeps the terminating zero, because the format ends strings with it and stores no length:
// "p" becomes the two bytes 'p', 0.
juce::MemoryBlock text (const char* s) { return juce::MemoryBlock (s, std::strlen (s) + 1); }

juce::ValueTree read (const juce::MemoryBlock& blob) { return StateBlobReader::read (blob.getData(), blob.getSize()); }

juce::ValueTree everyKindOfValue()
{
    juce::ValueTree tree ("Root");
    tree.setProperty ("int", -123456, nullptr);
    // -(2^40) does not fit in 32 bits, so this value needs the eight-byte form, unlike the "int"
    // property above.
    tree.setProperty ("int64", -((juce::int64) 1 << 40), nullptr);
    tree.setProperty ("true", true, nullptr);
    tree.setProperty ("false", false, nullptr);
    tree.setProperty ("double", -0.1, nullptr);
    tree.setProperty ("text", juce::String (juce::CharPointer_UTF8 ("caf\xc3\xa9 \xe2\x82\xac")), nullptr);
    tree.setProperty ("empty", juce::String(), nullptr);
    tree.setProperty ("array", juce::Array<juce::var> { 1, "two", juce::Array<juce::var> { 3.5 } }, nullptr);
    // The length is given explicitly because the data begins with a zero byte.
    tree.setProperty ("binary", juce::MemoryBlock ("\0\1\2", 3), nullptr);
    tree.setProperty ("void", juce::var(), nullptr);

    juce::ValueTree child ("Child");
    child.setProperty ("id", "x", nullptr);
    child.appendChild (juce::ValueTree ("Grandchild"), nullptr);
    tree.appendChild (child, nullptr);
    tree.appendChild (juce::ValueTree ("Second"), nullptr);
    return tree;
}

// The blob is parsed by JUCE here, not by StateBlobReader, so tests that use this tree have an
// independent expected value.
juce::ValueTree changedProcessorState()
{
    VevozirivAudioProcessor processor;
    ProcessorChecks::changeEveryParameterFromItsDefault (processor);
    auto blob = ProcessorChecks::stateOf (processor);
    return juce::ValueTree::readFromData (blob.getData(), blob.getSize());
}

TEST (StateBlobReader, ReadsWhatJuceWritesAsJuceDoes)
{
    for (const auto& tree : { everyKindOfValue(), changedProcessorState(), juce::ValueTree ("Bare") })
    {
        const auto blob = blobOf (tree);
        const auto ours = read (blob);
        ASSERT_TRUE (ours.isValid());
        // Both sides are parsed from the same bytes, so a difference comes from the readers and
        // not from the writing.
        EXPECT_TRUE (ours.isEquivalentTo (juce::ValueTree::readFromData (blob.getData(), blob.getSize())))
            << ours.toXmlString() << "\n" << tree.toXmlString();
    }
}

TEST (StateBlobReader, ABlobCutBetweenChildrenKeepsTheChildrenBeforeTheCut)
{
    const auto tree = changedProcessorState();
    auto partial = tree.createCopy();
    partial.removeAllChildren (nullptr);

    for (int kept = 0; kept < tree.getNumChildren(); ++kept)
    {
        // The full blob, cut where the child after the kept ones would start.
        const auto full = blobOf (tree);
        // The shorter tree's size serves as the cut position because both blobs begin with the
        // same type and properties. With no child kept, the count is written as the lone byte 0,
        // so that cut falls between the full blob's count size byte and its value; the reader must
        // then report no children.
        const auto cut = blobOf (partial).getSize();
        const auto result = StateBlobReader::read (full.getData(), cut);
        EXPECT_TRUE (result.isEquivalentTo (partial)) << kept;
        // The copy is needed because a tree node has one parent: appending the original child
        // would take it out of the tree being compared.
        partial.appendChild (tree.getChild (kept).createCopy(), nullptr);
    }
}

struct HostileBlob
{
    const char* what;
    juce::MemoryBlock blob;
    std::function<void (const juce::ValueTree&)> check;
};

TEST (StateBlobReader, CountsTheDataCannotHoldReserveNothingAndReadWhatIsThere)
{
    // A compressed int is a size byte followed by that many little-endian bytes, with the sign in
    // the size byte's top bit. Here four bytes give 0x7fffffff, or 2147483647, far more than any
    // of these blobs holds.
    const auto huge = bytes ({ 0x04, 0xff, 0xff, 0xff, 0x7f });
    const auto root = text ("Root");
    const auto oneProperty = bytes ({ 1, 1 });

    // A value is a compressed length, a type marker counted in that length, then the payload. For
    // example, { 1, 1, 8 } is length 1 with marker 8, which is binary with no bytes, and { 1, 1, 2
    // } is true.
    const HostileBlob cases[] = {
        { "children", root + bytes ({ 0 }) + huge,
          [] (const auto& t) { EXPECT_TRUE (t.isValid()); EXPECT_EQ (t.getNumChildren(), 0); } },
        { "properties", root + huge,
          [] (const auto& t) { EXPECT_TRUE (t.isValid()); EXPECT_EQ (t.getNumProperties(), 0); } },
        { "binary", root + oneProperty + text ("p") + huge + bytes ({ 8, 'a', 'b' }),
          [] (const auto& t) { EXPECT_EQ (t["p"].getBinaryData()->getSize(), 2u); } },
        { "array", root + oneProperty + text ("p") + bytes ({ 1, 2, 7 }) + huge + bytes ({ 1, 2 }),
          [] (const auto& t) { ASSERT_TRUE (t["p"].isArray()); EXPECT_EQ (t["p"].size(), 1); } },
        { "string", root + oneProperty + text ("p") + huge + bytes ({ 5, 'o', 'k' }),
          [] (const auto& t) { EXPECT_EQ (t["p"].toString(), "ok"); } },
        { "negative of the lowest int", root + bytes ({ 0x84, 0, 0, 0, 0x80 }),
          [] (const auto& t) { EXPECT_TRUE (t.isValid()); } },
        { "size byte over four", root + bytes ({ 0x05, 1, 2, 3, 4, 5 }),
          [] (const auto& t) { EXPECT_TRUE (t.isValid()); } },
        { "text that is not UTF-8", bytes ({ 'R', 0xc3, 0x28, 0 }),
          [] (const auto& t) { EXPECT_FALSE (t.isValid()); } },
        { "an empty name", root + oneProperty + bytes ({ 0 }),
          [] (const auto& t) { EXPECT_TRUE (t.isValid()); EXPECT_EQ (t.getNumProperties(), 0); } },
        // 0xc1 0x9a is 'Z' spelt in two bytes: JUCE would write it back in one.
        { "an overlong UTF-8 sequence", bytes ({ 'R', 0xc1, 0x9a, 0 }),
          [] (const auto& t) { EXPECT_FALSE (t.isValid()); } },
        { "an overlong sequence in a property name", root + oneProperty + bytes ({ 0xc1, 0x9a, 0, 1, 1, 2 }),
          [] (const auto& t) { EXPECT_FALSE (t.isValid()); } },
        { "a name repeated with empty binary values", root + bytes ({ 1, 3 }) + text ("p") + bytes ({ 1, 1, 8 })
                                                          + text ("p") + bytes ({ 1, 1, 8 }) + text ("q") + bytes ({ 1, 1, 2 }),
          [] (const auto& t)
          {
              EXPECT_EQ (t.getNumProperties(), 2);
              ASSERT_NE (t["p"].getBinaryData(), nullptr);
              EXPECT_EQ (t["p"].getBinaryData()->getSize(), 0u);
              // Finding "q" proves that the reader stayed in step after the duplicate and the
              // empty payloads.
              EXPECT_TRUE (static_cast<bool> (t["q"]));
          } },
        { "a repeated name takes the last value", root + bytes ({ 1, 2 }) + text ("p") + bytes ({ 1, 1, 2 })
                                                      + text ("p") + bytes ({ 1, 1, 3 }),
          [] (const auto& t) { EXPECT_EQ (t.getNumProperties(), 1); EXPECT_FALSE (static_cast<bool> (t["p"])); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // An ASSERT that fails inside a check returns from that lambda only, so the remaining
        // cases still run.
        c.check (read (c.blob));
    }
}

TEST (StateBlobReader, NestingDeeperThanAnyStateIsNoState)
{
    // Each level: a type, no properties, one child.
    const auto level = text ("a") + bytes ({ 0, 1, 1 });

    // Tests the limit itself and a depth far beyond it. A level is five bytes, so 200000 of them
    // make a blob of 1000000 bytes. The innermost level promises a child that the data lacks,
    // which must not invalidate the tree at the permitted depth.
    for (const auto depth : { StateBlobReader::maximumDepth, 200000 })
    {
        juce::MemoryOutputStream blob;

        for (int i = 0; i < depth; ++i)
            blob.write (level.getData(), level.getSize());

        EXPECT_EQ (read (blob.getMemoryBlock()).isValid(), depth <= StateBlobReader::maximumDepth) << depth;
    }
}

TEST (StateBlobReader, WhatItReadsWritesBackAsTheSameBytes)
{
    // A restored state must save as itself: text that JUCE writes back
    // differently is not accepted, so reading what was written gives the same.
    const juce::MemoryBlock blobs[] = {
        blobOf (everyKindOfValue()),
        blobOf (changedProcessorState()),
        text ("R") + bytes ({ 1, 1 }) + text ("caf\xc3\xa9") + bytes ({ 3, 5, 'x', 0, 0 }),
    };

    for (const auto& blob : blobs)
    {
        // The first write is compared with the second, not with the input, because a hand-built
        // blob need not be laid out as JUCE would write it.
        const auto once = blobOf (read (blob));
        EXPECT_EQ (blobOf (read (once)), once);
    }
}

TEST (StateBlobReader, NoDataIsNoTree)
{
    EXPECT_FALSE (StateBlobReader::read (nullptr, 10).isValid());
    EXPECT_FALSE (read (juce::MemoryBlock()).isValid());
    // The leading zero ends the type name at once, and a tree without a type is invalid whatever
    // follows.
    EXPECT_FALSE (read (bytes ({ 0, 'x' })).isValid());
}
} // namespace
