/*
 * Checks the text helpers for casing, right-to-left detection, truncation and whitespace removal
 * against literal results. Where a test has many inputs it walks a table of cases and traces the
 * input, so a failure names its row. Text is passed as UTF-8, while positions and lengths count
 * UTF-16 units, and several cases exist only to pin that difference. Malformed input is run under
 * both settings of ThrowingExceptions, because the setting decides between a logged false and an
 * exception.
 */
#include "framework/modules/foundation/TextUtility.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/testing/LogCapture.h"
#include "engine/text/CultureInfo.h"
#include "tests/support/ThrowingExceptions.h"

namespace {

using Lumora::Utility::TextCaseFormat;
using Lumora::Utility::TextUtility;

// Returning a reference lets the tests write &Invariant() for a culture pointer; the address of a
// returned copy could not be taken.
const Engine::CultureInfo& Invariant() { return Engine::CultureInfo::Invariant(); }

TEST(TextUtilityTest, SentenceCaseFollowsTheDelimiters) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Outer whitespace is trimmed but inner runs stay: the three spaces after "first." are all in
    // the fourth result.
    const Case cases[] = {
        {"hello world. SECOND one", "Hello world. Second one"},
        {"a. b.", "A. B."},
        {"a. . b", "A.. B"},  // a blank sentence goes, both delimiters stay
        {"  \t first.   SECOND  ", "First.   Second"},
        {"   ", ""},
        {"", ""},
        {"ümlaut. ÉCOLE", "Ümlaut. École"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextUtility::ToSentenceCase(c.text, ".", &Invariant()), c.expected);
    }
    // The space belongs to the delimiter argument here and still comes back in the result.
    EXPECT_EQ(TextUtility::ToSentenceCase("one! TWO!", "! ", &Invariant()), "One! Two!");
    EXPECT_EQ(TextUtility::ToSentenceCase("ONE. TWO", "", &Invariant()), "One. two") << "no delimiter: one sentence";
}

TEST(TextUtilityTest, CaseFormatsDispatchAndHonourTheCulture) {
    // Turkish pairs i with İ and ı with I, so one word gives different results here and under the
    // invariant culture.
    const Engine::CultureInfo turkish = *Engine::CultureInfo::FromName("tr-TR");
    EXPECT_EQ(TextUtility::ToCase("istanbul", TextCaseFormat::UpperCase, &turkish), "İSTANBUL");
    EXPECT_EQ(TextUtility::ToCase("istanbul", TextCaseFormat::UpperCase, &Invariant()), "ISTANBUL");
    EXPECT_EQ(TextUtility::ToCase("ISTANBUL", TextCaseFormat::LowerCase, &turkish), "ıstanbul");
    EXPECT_EQ(TextUtility::ToCase("MiXeD", TextCaseFormat::Raw, &turkish), "MiXeD");
    EXPECT_EQ(TextUtility::ToCase("a. bC", TextCaseFormat::SentenceCase, &Invariant()), "A. Bc");
    // An apostrophe inside a word starts no new word, so "wORLD's" becomes "World's" and not
    // "World'S".
    EXPECT_EQ(TextUtility::ToCase("hELLO wORLD's end", TextCaseFormat::TitleCase, &Invariant()), "Hello World's End");
    // A hyphen does start a new word. The digit counts as the first character of "3rd", and the
    // combining accent does not end "café", so the letters after them stay small.
    EXPECT_EQ(TextUtility::ToTitleCase("'quoted' 3rd x-ray café\u0301s", &Invariant()), "'Quoted' 3rd X-Ray Café\u0301s");
    EXPECT_EQ(TextUtility::GetNonWrappedVisualStringFromBdiString("abc", true, TextCaseFormat::UpperCase, &Invariant()),
              "ABC");
    try {
        // The cast makes a value outside the handled formats. A try block is used because the
        // message is checked as well as the type.
        TextUtility::ToCase("x", static_cast<TextCaseFormat>(9), &Invariant());
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("Unsupported TextCaseFormat"), std::string::npos);
        EXPECT_NE(std::string(error.what()).find("format"), std::string::npos);
    }
}

TEST(TextUtilityTest, RightToLeftIsFoundByCodePoint) {
    struct Case {
        std::string text;
        bool expected;
    };
    const Case cases[] = {
        {"\u200F", true},
        {"\u05E9\u05DC\u05D5\u05DD", true},  // Hebrew
        {"abc \u0627", true},                // Arabic after Latin
        {"abc123", false},
        {"\U00010C00", false},  // above the table
        {"\U00010B7F", true},   // its last entry
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextUtility::IsAnyCharacterRightToLeft(c.text), c.expected);
    }
    // Positions count UTF-16 units: the pair at 1-2 is one character.
    const std::string mixed = "a\U00010800b";
    // "a" is unit 0, the pair is 1 and 2, "b" is 3, so the length is 4. Position 2 is the second
    // half of the pair and is an invalid argument, while 4 and -1 lie outside the text.
    EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat(mixed, 0));
    EXPECT_TRUE(TextUtility::IsCharacterRAndAlCat(mixed, 1));
    EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat(mixed, 3));
    EXPECT_THROW(TextUtility::IsCharacterRAndAlCat(mixed, 2), std::invalid_argument);
    EXPECT_THROW(TextUtility::IsCharacterRAndAlCat(mixed, 4), std::out_of_range);
    EXPECT_THROW(TextUtility::IsCharacterRAndAlCat(mixed, -1), std::out_of_range);
    // Empty text answers false even though position 0 is already past its end.
    EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat("", 0));
}

TEST(TextUtilityTest, TextThatIsNotUtf8IsReportedAndAnswersFalse) {
    // These three bytes are the UTF-8 pattern for the surrogate U+D800, which valid UTF-8 may not
    // contain.
    const std::string encodedSurrogate = "\xED\xA0\x80";
    {
        Testing::ThrowingExceptions off(false);
        Engine::Testing::LogCapture log;
        EXPECT_FALSE(TextUtility::IsAnyCharacterRightToLeft(encodedSurrogate));
        EXPECT_FALSE(TextUtility::IsCharacterRAndAlCat("a" + encodedSurrogate, 1));
        EXPECT_TRUE(log.Contains("Exception in Right-To-Left text validation."));
    }
    Testing::ThrowingExceptions on;
    try {
        TextUtility::IsAnyCharacterRightToLeft("x" + encodedSurrogate);
        FAIL() << "no exception";
    } catch (const std::exception& error) {
        const std::string message = error.what();
        // Searching backwards from position 0 can only match at the start, so 0 means the message
        // begins with this text. Each bad byte is shown as one U+FFFD, hence three of them.
        EXPECT_EQ(message.rfind("Exception in Right-To-Left text validation.\nOriginal string:\nx\uFFFD\uFFFD\uFFFD\n"
                                "Hex string dump:\n78 ED A0 80\nInner exception:\n",
                                0),
                  0u)
            << message;
        EXPECT_NE(message.find("U+D800"), std::string::npos) << message;
    }
    // The scan stops at the first right-to-left character. Exceptions are still on here, so
    // reading as far as the bad bytes would throw.
    EXPECT_TRUE(TextUtility::IsAnyCharacterRightToLeft("\u05D0" + encodedSurrogate)) << "a hit before the bad bytes";
}

TEST(TextUtilityTest, TruncateCountsUtf16UnitsAndKeepsPairsWhole) {
    struct Case {
        const char* text;
        int maxChars;
        const char* expected;
    };
    // "a", the pair and "b" make 1 + 2 + 1 = 4 units. A limit of 2 would split the pair, so the
    // result shrinks to one unit instead of growing to three.
    const Case cases[] = {
        {"hello", 3, "hel"}, {"hello", 5, "hello"}, {"hello", 9, "hello"}, {"hello", 0, ""},
        {"a\U0001F600b", 2, "a"},  // the cut falls inside the pair
        {"a\U0001F600b", 3, "a\U0001F600"},
        {"\u00E9t\u00E9", 2, "\u00E9t"},  // two bytes, one unit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.maxChars));
        EXPECT_EQ(TextUtility::Truncate(c.text, c.maxChars), c.expected);
    }
    EXPECT_THROW(TextUtility::Truncate("abc", -1), std::out_of_range);
}

TEST(TextUtilityTest, RemoveWhitespacesTakesEveryUnicodeSpace) {
    EXPECT_EQ(TextUtility::RemoveWhitespaces("a\u00A0b\u3000c\td\n"), "abcd");
    EXPECT_EQ(TextUtility::RemoveWhitespaces(" \u2002x\u2028\u205F\u0085y\u200B"), "xy\u200B") << "U+200B is no space";
}

}  // namespace
