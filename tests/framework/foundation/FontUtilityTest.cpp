/*
 * Checks which characters a font can show and which font a text ends up with when its own font
 * lacks one. To control what is missing, a small builder writes TrueType files in memory that hold
 * empty glyphs for just the chosen characters; the fixture saves such a file and loads it through
 * FontFace. The default font is shared by the process, so the fixture resets it after each test.
 */
#include "framework/modules/foundation/FontUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/TemporaryFolder.h"

namespace {

using Lumora::Utility::FontUtility;

// A TrueType file with an empty glyph for each of the code points and nothing
// else, so a test can hold a font that lacks a chosen character.
class FontUtilityTinyFont {
public:
    // Takes the list by value because it is sorted here: the character map must be in ascending
    // order. The code points have to be distinct, as each gets a group of its own.
    static std::vector<std::uint8_t> Bytes(std::vector<char32_t> codePoints) {
        std::sort(codePoints.begin(), codePoints.end());
        const auto glyphs = static_cast<std::uint16_t>(codePoints.size() + 1);  // glyph 0 is the missing-glyph box
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> tables;
        std::vector<std::uint8_t> cmap;
        // The map's header and its one encoding record, for the full Unicode range; the subtable
        // follows at byte 12, which is 4 bytes of header plus 8 of record.
        Put16(cmap, 0), Put16(cmap, 1), Put16(cmap, 3), Put16(cmap, 10), Put32(cmap, 12);
        // A format 12 subtable has 16 bytes before its groups and 12 for each group, so four
        // characters give a length of 64.
        Put16(cmap, 12), Put16(cmap, 0), Put32(cmap, static_cast<std::uint32_t>(16 + 12 * codePoints.size())), Put32(cmap, 0);
        Put32(cmap, static_cast<std::uint32_t>(codePoints.size()));
        // Each group starts and ends at the same code point. For "Acaf" the sorted order is A, a,
        // c, f, which get glyphs 1 to 4.
        for (std::size_t i = 0; i < codePoints.size(); ++i)
            Put32(cmap, codePoints[i]), Put32(cmap, codePoints[i]), Put32(cmap, static_cast<std::uint32_t>(i + 1));
        tables.emplace_back("cmap", cmap);
        // The glyphs have no outlines, but the table still gets four bytes so that it is not
        // empty.
        std::vector<std::uint8_t> glyf(4, 0);
        tables.emplace_back("glyf", glyf);
        std::vector<std::uint8_t> head(54, 0);
        head[1] = 1;                     // version 1.0
        // The fixed magic number that marks a head table.
        head[12] = 0x5F, head[13] = 0x0F, head[14] = 0x3C, head[15] = 0xF5;
        head[18] = 1000 >> 8, head[19] = 1000 & 0xFF;  // units per em; short offsets
        tables.emplace_back("head", head);
        std::vector<std::uint8_t> hhea(36, 0);
        hhea[1] = 1;
        hhea[4] = 800 >> 8, hhea[5] = 800 & 0xFF;
        // The number of metrics equals the number of glyphs, so hmtx below must hold a full pair
        // for each glyph.
        hhea[34] = static_cast<std::uint8_t>(glyphs >> 8), hhea[35] = static_cast<std::uint8_t>(glyphs & 0xFF);
        tables.emplace_back("hhea", hhea);
        std::vector<std::uint8_t> hmtx;
        // Each glyph is 500 units wide, half of the 1000 units per em, with no side bearing.
        for (int i = 0; i < glyphs; ++i) Put16(hmtx, 500), Put16(hmtx, 0);
        tables.emplace_back("hmtx", hmtx);
        // One more offset than glyphs, two bytes each. All are zero, so each glyph starts where it
        // ends and is empty. Four characters make 5 glyphs, 6 offsets and 12 bytes.
        tables.emplace_back("loca", std::vector<std::uint8_t>(2 * (glyphs + 1u), 0));
        std::vector<std::uint8_t> maxp;
        // Version 0.5 of this table holds nothing but the glyph count. The tables were added in
        // the order of their tags, which the directory requires.
        Put32(maxp, 0x00005000), Put16(maxp, glyphs);
        tables.emplace_back("maxp", maxp);

        std::vector<std::uint8_t> file;
        Put32(file, 0x00010000), Put16(file, static_cast<std::uint16_t>(tables.size())), Put16(file, 0), Put16(file, 0),
            Put16(file, 0);
        // The first table follows the 12-byte header and a 16-byte entry per table: 12 + 16 * 7 =
        // 124.
        std::uint32_t offset = static_cast<std::uint32_t>(12 + 16 * tables.size());
        for (const auto& [tag, data] : tables) {
            file.insert(file.end(), tag.begin(), tag.end());
            // The checksum is left at zero.
            Put32(file, 0), Put32(file, offset), Put32(file, static_cast<std::uint32_t>(data.size()));
            // Tables start on multiples of four, so the 54 bytes of head take up 56.
            offset += static_cast<std::uint32_t>((data.size() + 3) / 4 * 4);
        }
        for (const auto& [tag, data] : tables) {
            file.insert(file.end(), data.begin(), data.end());
            // Pads just as the offsets above assume. Rounding the whole file's size works because
            // the first table starts at 124, itself a multiple of four.
            file.resize((file.size() + 3) / 4 * 4, 0);
        }
        return file;
    }

private:
    // TrueType numbers are stored high byte first: 500 becomes 01 F4. Bits above the lower 16 are
    // dropped.
    static void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
        out.push_back(static_cast<std::uint8_t>(v >> 8)), out.push_back(static_cast<std::uint8_t>(v));
    }
    static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) { Put16(out, v >> 16), Put16(out, v & 0xFFFF); }
};

class FontUtilityTest : public ::testing::Test {
protected:
    void TearDown() override {
        FontUtility::SetDefaultFont(nullptr);
        std::filesystem::remove_all(folder);
    }
    // A font with exactly these characters.
    FontUtility::Font FontWith(const std::u32string& characters) {
        // The counter gives each font its own file, so one test can hold several.
        const auto path = folder / ("font" + std::to_string(++fonts) + ".ttf");
        const auto bytes = FontUtilityTinyFont::Bytes(std::vector<char32_t>(characters.begin(), characters.end()));
        // The temporary stream closes with this statement, so the file is complete before Load
        // opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return FontUtility::Font(Engine::Render::FontFace::Load(path));
    }

    std::filesystem::path folder = Engine::Testing::MakeTemporaryFolder("font-utility");
    int fonts = 0;
    Engine::Testing::LogCapture log;
};

TEST_F(FontUtilityTest, ControlAndSpacingCharactersAlwaysPassAndTheRestFollowTheFont) {
    const auto font = FontWith(U"Acaf");
    ASSERT_NE(font, nullptr);
    // The last two columns are the answers with the font and with no font at all. Tab, line
    // breaks, 127, 160 and 0x2019 pass even without a font. The space, 32, is not among them and
    // fails here because the font lacks it.
    const struct {
        char32_t character;
        bool onFont;
        bool onNoFont;
    } cases[] = {
        {9, true, true},     {10, true, true}, {13, true, true}, {127, true, true}, {160, true, true},
        {0x2019, true, true}, {U'A', true, false}, {U'B', false, false}, {U'é', false, false}, {32, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.character));
        EXPECT_EQ(FontUtility::FontHasCharacter(font.get(), c.character), c.onFont);
        EXPECT_EQ(FontUtility::FontHasCharacter(nullptr, c.character), c.onNoFont);
    }
}

TEST_F(FontUtilityTest, ATextTheFontCannotShowFallsBackToTheDefaultFont) {
    const auto builtIn = FontUtility::BuiltInFont();
    ASSERT_NE(builtIn, nullptr) << "the renderer's regular face is installed with the build's fonts";
    EXPECT_TRUE(builtIn->HasGlyph(U'é'));
    const auto font = FontWith(U"acfeA");
    // The emoji is missing from the font, yet it is skipped and causes no fallback. Its literal is
    // split because "\x80fe" would be read as one long hex escape. The byte FF is no valid UTF-8
    // and is decoded as 65533, the replacement character, which the font lacks.
    const struct {
        const char* name;
        std::string text;
        bool fallsBack;
        std::string warning;
    } cases[] = {
        {"a missing accent", "café", true, "Unsupported character é (233) in text \"café\""},
        {"every character there", "cafe\t\n", false, ""},
        {"beyond the basic plane: skipped", "ca\xF0\x9F\x98\x80" "fe", false, ""},
        {"the first missing one is named", "Abc", true, "Unsupported character b (98) in text \"Abc\""},
        {"bytes that are no UTF-8", "ca\xFF", true, "Unsupported character \xEF\xBF\xBD (65533) in text \"ca\xEF\xBF\xBD\""},
        {"empty", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the counts below belong to this text alone.
        log.Clear();
        const auto chosen = FontUtility::ValidateText(font, c.text);
        EXPECT_EQ(chosen, c.fallsBack ? builtIn : font);
        EXPECT_EQ(log.Count(Engine::LogType::Warning), c.fallsBack ? 1u : 0u);
        EXPECT_EQ(log.CountContaining(Engine::LogType::Warning, c.warning), c.fallsBack ? 1u : 0u);
    }
}

TEST_F(FontUtilityTest, TheDefaultFontIsTheSetOneWhileItLivesElseTheBuiltInFace) {
    const auto builtIn = FontUtility::BuiltInFont();
    EXPECT_EQ(FontUtility::DefaultFont(), builtIn) << "unset";
    auto set = FontWith(U"xyz");
    FontUtility::SetDefaultFont(set);
    EXPECT_EQ(FontUtility::DefaultFont(), set);
    // The font with only "a" cannot show "b", so the set default is chosen.
    EXPECT_EQ(FontUtility::ValidateText(FontWith(U"a"), "b"), set);
    // Drops the only reference the test holds. SetDefaultFont does not keep the font alive, so the
    // default goes back to the built-in face.
    set.reset();
    EXPECT_EQ(FontUtility::DefaultFont(), builtIn) << "the set font is gone";
    EXPECT_EQ(FontUtility::ValidateText(FontWith(U"a"), "b"), builtIn);
}

}  // namespace
