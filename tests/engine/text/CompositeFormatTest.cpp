/*
 * Checks composite formatting, where a placeholder holds an argument index, an optional alignment
 * and an optional format. A table covers the grammar and its errors, and the other tests cover the
 * variadic call, the lifetime of text arguments and the variant that writes into a given string. A
 * bad format never throws here: FormatComposite returns the format text itself and logs one error,
 * while TryFormatCompositeInto returns false.
 */
#include "engine/text/CompositeFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"

namespace {

using Engine::TextFormat::FormatArg;
using Engine::TextFormat::FormatComposite;

// One row of the table. The flag stands for exactly one logged error when true and for none when
// false.
struct CompositeCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
    bool logsError;
};

// 2.675 has no exact double and is stored slightly lower, so F2 gives 2.67, while 1.25 is an exact
// tie and rounds up to 1.3. Alignment pads to the right when negative and never cuts a longer
// text. Three opening braces read as a literal brace followed by a placeholder.
TEST(CompositeFormat, TableOfCases) {
    const std::vector<CompositeCase> cases = {
        {"{0} {1}.", {FormatArg(3), FormatArg("burgers")}, "3 burgers.", false},
        {"{1:F2} / {0}", {FormatArg(1), FormatArg(2.675)}, "2.67 / 1", false},
        {"{0:00}:{1:00}", {FormatArg(4), FormatArg(7)}, "04:07", false},
        {"{0:D2}:{1:D2}:{2:D2}", {FormatArg(1), FormatArg(2), FormatArg(30)}, "01:02:30", false},
        {"[{0,-8}]", {FormatArg("ab")}, "[ab      ]", false},
        {"[{0,5}]", {FormatArg(42)}, "[   42]", false},
        {"[{0,5:F1}]", {FormatArg(1.25f)}, "[  1.3]", false},
        {"[{0,2}]", {FormatArg("longer")}, "[longer]", false},
        {"{{0}} {{{0}}}", {FormatArg(9)}, "{0} {9}", false},
        {"{0}{0}{0}", {FormatArg('x')}, "xxx", false},
        {"{0} {1}", {FormatArg(true), FormatArg(false)}, "True False", false},
        {"{0:F2}", {FormatArg("text")}, "text", false},  // a text ignores the number format
        {"<{0}>", {FormatArg()}, "<>", false},           // null prints as nothing
        {"{0}", {FormatArg(0.1f)}, "0.1", false},
        {"{0}", {FormatArg(-0.0)}, "-0", false},
        {"{0}", {FormatArg(std::uint64_t{18446744073709551615u})}, "18446744073709551615", false},
        {"{0:X}", {FormatArg(std::int32_t{-1})}, "FFFFFFFF", false},
        {"no placeholders", {}, "no placeholders", false},
        // bad formats give their own text and log an error
        {"{1}", {FormatArg(1)}, "{1}", true},
        {"{0", {FormatArg(1)}, "{0", true},
        {"a } b", {FormatArg(1)}, "a } b", true},
        {"{x}", {FormatArg(1)}, "{x}", true},
        {"{}", {FormatArg(1)}, "{}", true},
        {"{-1}", {FormatArg(1)}, "{-1}", true},
        {"{0,}", {FormatArg(1)}, "{0,}", true},
        {"{0:D2}", {FormatArg(1.5)}, "{0:D2}", true},  // D is for integers
        {"{0:Q}", {FormatArg(1)}, "{0:Q}", true},
    };
    for (const CompositeCase& c : cases) {
        SCOPED_TRACE(c.format);
        // Created anew for each row, so the count covers that row alone.
        Engine::Testing::LogCapture capture;
        EXPECT_EQ(FormatComposite(c.format, c.args), c.expected);
        EXPECT_EQ(capture.Count(Engine::LogType::Error), c.logsError ? 1u : 0u);
    }
}

TEST(CompositeFormat, VariadicFormTakesEveryArgumentKind) {
    const std::string name = "Kiosk";
    const Engine::DateTime when(2024, 3, 9, 14, 5, 6, Engine::DateTimeKind::Utc);
    EXPECT_EQ(FormatComposite("{0} #{1} at {2:yy-MM-dd HH-mm-ss} took {3}", name, 2, when,
                              Engine::TimeSpan(0, 1, 30)),
              "Kiosk #2 at 24-03-09 14-05-06 took 00:01:30");
    // Without a format of its own a date prints month first.
    EXPECT_EQ(FormatComposite("{0}", when), "03/09/2024 14:05:06");
}

// Texts given by name, view or pointer are borrowed and a temporary one is
// kept: each prints the same, aligned or not, and a borrowed one shows the
// text as it is when formatted; numbers are no texts.
TEST(CompositeFormat, BorrowedAndKeptTextsPrintAlike) {
    std::string named = "a named text longer than the short buffer";
    const std::string_view view = "viewed";
    // The temporary string dies at the end of this statement, so its argument must keep the text
    // itself. The named string is only referred to and has to outlive the array.
    const FormatArg args[] = {named, view, "pointed", std::string("kept, and longer than the short buffer"), 7};
    EXPECT_EQ(FormatComposite("{0}|{1,8}|{2,-9}|{3}|{4}", args),
              "a named text longer than the short buffer|  viewed|pointed  |kept, and longer than the short buffer|7");
    // Swaps seven characters for seven, so the length stays the same and the borrowed argument
    // shows the new text.
    named.replace(0, 7, "renamed");
    EXPECT_EQ(FormatComposite("{0}", std::span<const FormatArg>(args, 1)), "renamed text longer than the short buffer");
    EXPECT_EQ(args[3].Text(), std::string_view("kept, and longer than the short buffer"));
    EXPECT_FALSE(args[4].Text().has_value());
    // The old content must be replaced, not appended to.
    std::string out = "left over";
    EXPECT_TRUE(Engine::TextFormat::TryFormatCompositeInto(out, "{1}-{4}", args));
    EXPECT_EQ(out, "viewed-7");
    // Index 9 lies beyond the five arguments.
    EXPECT_FALSE(Engine::TextFormat::TryFormatCompositeInto(out, "{9}", args));
}

}  // namespace
