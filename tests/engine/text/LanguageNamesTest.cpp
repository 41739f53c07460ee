/*
 * Checks that a language tag is looked up by its first part, ignoring case and a region after '-'
 * or '_'.
 */
#include "engine/text/LanguageNames.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageNames, ALanguageTagGivesItsEnglishNameOrItselfWhenNotListed) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "English"}, {"en-US", "English"}, {"pt_BR", "Portuguese"}, {"DE", "German"}, {"zz", "zz"}, {"", ""}};
    for (const auto& [tag, name] : cases) EXPECT_EQ(Engine::LanguageNames::EnglishName(tag), name) << tag;
}

}  // namespace
