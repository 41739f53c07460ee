/*
 * Turns a language tag into an English language name by looking up its lower-cased language part
 * in a fixed table.
 */
#include "engine/text/LanguageNames.h"

#include <array>
#include <utility>

#include "engine/text/StringUtil.h"

namespace Engine {

namespace {

// Codes must be lower case, because the tag is folded before comparing. The table is scanned from
// the front, so order does not affect the result as long as codes are unique.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> CommonLanguageNames{{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"ca", "Catalan"},
    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},     {"en", "English"},
    {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},   {"fi", "Finnish"},
    {"fr", "French"},    {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},  {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"is", "Icelandic"}, {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},
    {"lt", "Lithuanian"}, {"lv", "Latvian"},   {"ms", "Malay"},      {"nb", "Norwegian"}, {"nl", "Dutch"},
    {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},
    {"sk", "Slovak"},    {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},   {"th", "Thai"},
    {"tr", "Turkish"},   {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "Chinese"},
}};

}  // namespace

std::string LanguageNames::EnglishName(std::string_view tag) {
    // Without a separator `cut` is npos and substr takes the whole tag.
    const std::size_t cut = tag.find_first_of("-_");
    const std::string language = TextFormat::ToLowerInvariant(tag.substr(0, cut));
    for (const auto& [code, name] : CommonLanguageNames)
        if (code == language) return std::string(name);
    // The fallback keeps the caller's spelling, region included: "XX-yy" comes back unchanged.
    return std::string(tag);
}

}  // namespace Engine
