/*
 * Checks how culture and region names are parsed, how the current ones are derived from the
 * device's locale, and how casing depends on the language. Parsing returns an empty optional for
 * unknown names, whereas the lookups by device always fall back to something usable.
 */
#include "engine/text/CultureInfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/device/Device.h"
#include "engine/text/RegionInfo.h"

namespace {

using Engine::CultureInfo;
using Engine::RegionInfo;

TEST(CultureInfoTest, NamesAreCheckedAgainstTheLanguageAndRegionTables) {
    struct Case {
        const char* tag;
        std::optional<std::string> name;  // none: no culture
        const char* language;
    };
    const Case cases[] = {
        {"de-DE", "de-DE", "de"}, {"DE-de", "de-DE", "de"}, {"pt_BR", "pt-BR", "pt"}, {"de", "de", "de"},
        {"iw-IL", "he-IL", "he"},  // the older code some devices report
        {"zz-DE", std::nullopt, ""}, {"de-ZZ", std::nullopt, ""}, {"de-", std::nullopt, ""},
        {"", std::nullopt, ""},     {"deu", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto culture = CultureInfo::FromName(c.tag);
        // Stops the test on a mismatch, so the name is read below only when both sides have one.
        ASSERT_EQ(culture.has_value(), c.name.has_value());
        if (!culture) continue;
        EXPECT_EQ(culture->Name(), *c.name);
        EXPECT_EQ(culture->TwoLetterISOLanguageName(), c.language);
    }
    EXPECT_EQ(CultureInfo::Invariant().Name(), "");
    EXPECT_EQ(CultureInfo::Invariant().TwoLetterISOLanguageName(), "iv");
    // A bare code is read as a region here, not as a language.
    EXPECT_EQ(RegionInfo::FromName("de")->TwoLetterISORegionName(), "DE");
    EXPECT_FALSE(RegionInfo::FromName("ZZ").has_value());
    EXPECT_FALSE(RegionInfo::FromName("").has_value());
}

TEST(CultureInfoTest, TheCurrentCultureAndRegionFollowTheDevice) {
    // One device serves all rows, so each lookup has to follow the locale just set.
    Engine::Device device;
    struct Case {
        const char* locale;
        const char* culture;
        const char* region;
    };
    // Language and region fall back separately: zz-DE loses its language but keeps DE, and fr-ZZ
    // keeps French but takes the region US.
    const Case cases[] = {
        {"fr_CA.UTF-8", "fr-CA", "CA"},
        {"fr", "fr", "US"},      // no region on the device
        {"fr-ZZ", "fr", "US"},   // an unknown region: the language alone
        {"zz-DE", "", "DE"},     // an unknown language: invariant
        {"C", "", "US"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        device.SetLocale(c.locale);
        EXPECT_EQ(CultureInfo::CurrentCulture(device).Name(), c.culture);
        EXPECT_EQ(RegionInfo::CurrentRegion(device).Name(), c.region);
    }
}

// Turkish and Azerbaijani pair i with İ and ı with I. The bare az shows that the language decides,
// without a region.
TEST(CultureInfoTest, CasingFollowsTheLanguage) {
    const CultureInfo turkish = *CultureInfo::FromName("tr-TR");
    const CultureInfo& invariant = CultureInfo::Invariant();
    EXPECT_EQ(turkish.ToUpper("istanbul"), "İSTANBUL");
    EXPECT_EQ(turkish.ToLower("Iİ"), "ıi");
    EXPECT_EQ(CultureInfo::FromName("az")->ToUpper("i"), "İ");
    EXPECT_EQ(invariant.ToUpper("istanbul"), "ISTANBUL");
    EXPECT_EQ(invariant.ToUpper("straße ñ ж"), "STRAßE Ñ Ж") << "one code point each, no expansion";
    EXPECT_EQ(invariant.ToLower("ÀÉÎ Ω"), "àéî ω");
    // Bytes that are not UTF-8 pass through unchanged.
    EXPECT_EQ(invariant.ToUpper(std::string("a\xFF" "b")), std::string("A\xFF" "B"));
}

}  // namespace
