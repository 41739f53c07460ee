/*
 * Checks how the rich-text parser turns tagged UTF-8 into styled code points: a tag it knows
 * leaves no characters of its own and shows only in the style of those after it. Parse runs it
 * with one fixed base style, and Plain drops the styles so that a test can settle the visible text
 * before it looks at single characters by index.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RichText.h"

namespace Engine::RenderTest {
namespace {

using Render::RichChar;
using Render::RichText;
using Render::TextStyle;

// Percentages are taken of this size of 50, so "<size=60%>" gives 30, while "<size=35>" is
// absolute.
const TextStyle kBase{Color::white(), false, 50.0f};

std::vector<RichChar> Parse(const std::string& text, bool rich = true) {
    std::vector<RichChar> out;
    RichText::Parse(text, rich, kBase, out);
    return out;
}

std::u32string Plain(const std::vector<RichChar>& chars) {
    std::u32string s;
    for (const RichChar& c : chars) s += c.codepoint;
    return s;
}

TEST(RichTextTest, TagsTheGameWritesStyleTheirCharacters) {
    auto chars = Parse("a<b>b</b><color=#1AE829>+$</color><br><size=60%>s</size><size=35>t");
    // An ASSERT, because the indexing below needs these seven characters. The <br> counts as one,
    // the newline at index 4, which puts s at 5 and t at 6.
    ASSERT_EQ(Plain(chars), U"ab+$\nst");
    EXPECT_FALSE(chars[0].style.bold);
    EXPECT_TRUE(chars[1].style.bold);
    EXPECT_EQ(chars[2].style.color, Color::FromBytes(0x1A, 0xE8, 0x29));
    EXPECT_EQ(chars[4].style.color, Color::white());  // </color> restores the label's colour
    EXPECT_FLOAT_EQ(chars[5].style.size, 30.0f);
    EXPECT_FLOAT_EQ(chars[6].style.size, 35.0f);

    // The odd "<color #...>" form, names, nesting and an unmatched close.
    chars = Parse("<color #48BC00>1</color><color=red>2<color=#00F>3</color>4</color></color>5");
    // Closing goes back one colour at a time: 4 is red again, the next close returns to white, and
    // the surplus one is swallowed without a trace.
    ASSERT_EQ(Plain(chars), U"12345");
    EXPECT_EQ(chars[0].style.color, Color::FromBytes(0x48, 0xBC, 0x00));
    EXPECT_EQ(chars[1].style.color, Color::red());
    EXPECT_EQ(chars[2].style.color, Color::blue());
    EXPECT_EQ(chars[3].style.color, Color::red());
    EXPECT_EQ(chars[4].style.color, Color::white());
}

TEST(RichTextTest, OtherMarkupIsDroppedAndWhatIsNoTagStaysAsWritten) {
    const struct {
        std::string text;
        bool rich;
        std::u32string shown;
    } cases[] = {
        {"Lv 1<pos=70%>Lv 2", true, U"Lv 1Lv 2"},
        {"<i>x</i>", true, U"x"},
        {"a < b > c", true, U"a < b > c"},
        {"<3 <unknown>", true, U"<3 <unknown>"},
        {"<color=nonsense>x", true, U"<color=nonsense>x"},
        {"<b>x</b>", false, U"<b>x</b>"},
        {"caf\xC3\xA9\r\n", true, U"caf\u00E9\n"},
        {"bad \xC3", true, U"bad \uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(Plain(Parse(c.text, c.rich)), c.shown) << c.text;
}

TEST(RichTextTest, ColourValues) {
    Color c;
    EXPECT_TRUE(RichText::ParseColor("#F144D0", c));
    EXPECT_EQ(c, Color::FromBytes(0xF1, 0x44, 0xD0));
    EXPECT_TRUE(RichText::ParseColor("#FFFFFF80", c));
    EXPECT_EQ(c, Color::FromBytes(255, 255, 255, 0x80));
    // Quotes around a name and its letter case make no difference.
    EXPECT_TRUE(RichText::ParseColor("\"Red\"", c));
    EXPECT_EQ(c, Color::red());
    for (const char* bad : {"#12345", "#GG0000", "", "#", "redd"}) EXPECT_FALSE(RichText::ParseColor(bad, c)) << bad;
}

}  // namespace
}  // namespace Engine::RenderTest
