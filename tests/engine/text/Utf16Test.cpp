/*
 * Checks text stored as UTF-8 but measured and cut in UTF-16 code units, plus the repair of
 * invalid bytes and cuts by byte count. No cut may leave half a character behind.
 */
#include "engine/text/Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Utf16;

const std::string kPair = "\xF0\x9F\x98\x80";  // U+1F600, two code units
const std::string kEuro = "\xE2\x82\xAC";      // U+20AC, one

struct Utf16Case {
    std::string text;
    std::size_t length;
    std::size_t prefixUnits;
    std::string prefix;
};

TEST(Utf16Test, LengthsAndCutsCountCodeUnitsAndNeverSplitAPair) {
    const std::vector<Utf16Case> cases = {
        {"abc", 3, 2, "ab"},
        {"a" + kEuro + "b", 3, 2, "a" + kEuro},
        {"a" + kPair + "b", 4, 2, "a"},  // the cut would split the pair: before it
        {"a" + kPair + "b", 4, 3, "a" + kPair},
        {"x\xFFy", 3, 2, "x\xFF"},  // a stray byte is one unit
        {"", 0, 5, ""},
        {"ab", 2, 10, "ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16::Length(c.text), c.length) << c.text;
        EXPECT_EQ(Utf16::Prefix(c.text, c.prefixUnits), c.prefix) << c.text;
    }
    EXPECT_EQ(Utf16::Substring("0123456789", 2, 3), "234");
    EXPECT_EQ(Utf16::Substring("0123", 9, 3), "");
    // The start counts units, so 2 skips the whole four-byte pair; the length 5 is clipped to the
    // two units left.
    EXPECT_EQ(Utf16::Substring(kPair + "ab", 2, 5), "ab");
}

TEST(Utf16Test, InvalidBytesBecomeReplacementCharactersAndByteCutsEndOnACharacter) {
    EXPECT_EQ(Utf16::ToValidUtf8("ok " + kEuro), "ok " + kEuro);
    EXPECT_EQ(Utf16::ToValidUtf8("a\xC3(b"), "a\xEF\xBF\xBD(b");
    // These bytes would decode to U+D800, which UTF-8 forbids; each of the three becomes its own
    // U+FFFD.
    EXPECT_EQ(Utf16::ToValidUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD") << "an encoded surrogate";
    EXPECT_EQ(Utf16::ToValidUtf8(std::string("n\0l", 3)), std::string("n\0l", 3)) << "control bytes stay";
    EXPECT_FALSE(Utf16::IsValidUtf8("\xF0\x9F\x98"));
    // The euro sign fills bytes 3 to 5, so a limit of 4 drops it whole.
    EXPECT_EQ(Utf16::PrefixBytes("ab" + kEuro, 4), "ab");
    EXPECT_EQ(Utf16::PrefixBytes("ab" + kEuro, 5), "ab" + kEuro);
}

}  // namespace
