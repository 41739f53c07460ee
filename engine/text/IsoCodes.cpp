/*
 * Checks two-letter language and region codes against fixed tables and returns them in normal
 * case. Both lookups take the same path: the shape test first, then case folding, then a binary
 * search, so input in either case is accepted and a returned code always equals a table entry.
 * Anything else gives an empty optional. The language path also replaces three older codes between
 * folding and searching.
 */
#include "engine/text/IsoCodes.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "engine/text/StringUtil.h"

namespace Engine {
namespace {

// Must stay in ascending order, since IsoTableHas does a binary search; an entry out of place
// could make itself or others impossible to find. The count must match too: too small does not
// compile, too large leaves empty views at the end, which break the order.
constexpr std::array<std::string_view, 183> kIsoLanguages = {
    "aa", "ab", "ae", "af", "ak", "am", "an", "ar", "as", "av", "ay", "az", "ba", "be", "bg", "bi",
    "bm", "bn", "bo", "br", "bs", "ca", "ce", "ch", "co", "cr", "cs", "cu", "cv", "cy", "da", "de",
    "dv", "dz", "ee", "el", "en", "eo", "es", "et", "eu", "fa", "ff", "fi", "fj", "fo", "fr", "fy",
    "ga", "gd", "gl", "gn", "gu", "gv", "ha", "he", "hi", "ho", "hr", "ht", "hu", "hy", "hz", "ia",
    "id", "ie", "ig", "ii", "ik", "io", "is", "it", "iu", "ja", "jv", "ka", "kg", "ki", "kj", "kk",
    "kl", "km", "kn", "ko", "kr", "ks", "ku", "kv", "kw", "ky", "la", "lb", "lg", "li", "ln", "lo",
    "lt", "lu", "lv", "mg", "mh", "mi", "mk", "ml", "mn", "mr", "ms", "mt", "my", "na", "nb", "nd",
    "ne", "ng", "nl", "nn", "no", "nr", "nv", "ny", "oc", "oj", "om", "or", "os", "pa", "pi", "pl",
    "ps", "pt", "qu", "rm", "rn", "ro", "ru", "rw", "sa", "sc", "sd", "se", "sg", "si", "sk", "sl",
    "sm", "sn", "so", "sq", "sr", "ss", "st", "su", "sv", "sw", "ta", "te", "tg", "th", "ti", "tk",
    "tl", "tn", "to", "tr", "ts", "tt", "tw", "ty", "ug", "uk", "ur", "uz", "ve", "vi", "vo", "wa",
    "wo", "xh", "yi", "yo", "za", "zh", "zu",
};

// Upper-case codes under the same order rule; Region folds its input to upper case, so a
// lower-case entry here would never match.
constexpr std::array<std::string_view, 249> kIsoRegions = {
    "AD", "AE", "AF", "AG", "AI", "AL", "AM", "AO", "AQ", "AR", "AS", "AT", "AU", "AW", "AX", "AZ",
    "BA", "BB", "BD", "BE", "BF", "BG", "BH", "BI", "BJ", "BL", "BM", "BN", "BO", "BQ", "BR", "BS",
    "BT", "BV", "BW", "BY", "BZ", "CA", "CC", "CD", "CF", "CG", "CH", "CI", "CK", "CL", "CM", "CN",
    "CO", "CR", "CU", "CV", "CW", "CX", "CY", "CZ", "DE", "DJ", "DK", "DM", "DO", "DZ", "EC", "EE",
    "EG", "EH", "ER", "ES", "ET", "FI", "FJ", "FK", "FM", "FO", "FR", "GA", "GB", "GD", "GE", "GF",
    "GG", "GH", "GI", "GL", "GM", "GN", "GP", "GQ", "GR", "GS", "GT", "GU", "GW", "GY", "HK", "HM",
    "HN", "HR", "HT", "HU", "ID", "IE", "IL", "IM", "IN", "IO", "IQ", "IR", "IS", "IT", "JE", "JM",
    "JO", "JP", "KE", "KG", "KH", "KI", "KM", "KN", "KP", "KR", "KW", "KY", "KZ", "LA", "LB", "LC",
    "LI", "LK", "LR", "LS", "LT", "LU", "LV", "LY", "MA", "MC", "MD", "ME", "MF", "MG", "MH", "MK",
    "ML", "MM", "MN", "MO", "MP", "MQ", "MR", "MS", "MT", "MU", "MV", "MW", "MX", "MY", "MZ", "NA",
    "NC", "NE", "NF", "NG", "NI", "NL", "NO", "NP", "NR", "NU", "NZ", "OM", "PA", "PE", "PF", "PG",
    "PH", "PK", "PL", "PM", "PN", "PR", "PS", "PT", "PW", "PY", "QA", "RE", "RO", "RS", "RU", "RW",
    "SA", "SB", "SC", "SD", "SE", "SG", "SH", "SI", "SJ", "SK", "SL", "SM", "SN", "SO", "SR", "SS",
    "ST", "SV", "SX", "SY", "SZ", "TC", "TD", "TF", "TG", "TH", "TJ", "TK", "TL", "TM", "TN", "TO",
    "TR", "TT", "TV", "TW", "TZ", "UA", "UG", "UM", "US", "UY", "UZ", "VA", "VC", "VE", "VG", "VI",
    "VN", "VU", "WF", "WS", "YE", "YT", "ZA", "ZM", "ZW",
};

template <std::size_t N>
bool IsoTableHas(const std::array<std::string_view, N>& table, std::string_view code) {
    return std::binary_search(table.begin(), table.end(), code);
}

// Plain range tests keep the result independent of the C locale. Three-character parts such as
// "deu" or "419" stop here.
bool IsTwoAsciiLetters(std::string_view code) {
    if (code.size() != 2) return false;
    return std::all_of(code.begin(), code.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

}  // namespace

std::optional<std::string> IsoCodes::Language(std::string_view code) {
    if (!IsTwoAsciiLetters(code)) return std::nullopt;
    std::string lower = TextFormat::ToLowerInvariant(code);
    // The older codes are not in the table, so they have to be replaced before the search: "IW" is
    // folded to "iw", becomes "he" and is found.
    if (lower == "iw") lower = "he";
    else if (lower == "in") lower = "id";
    else if (lower == "ji") lower = "yi";
    if (!IsoTableHas(kIsoLanguages, lower)) return std::nullopt;
    return lower;
}

std::optional<std::string> IsoCodes::Region(std::string_view code) {
    if (!IsTwoAsciiLetters(code)) return std::nullopt;
    std::string upper = TextFormat::ToUpperInvariant(code);
    // "de" becomes "DE" and is found; "UK" is not in the table and gives none.
    if (!IsoTableHas(kIsoRegions, upper)) return std::nullopt;
    return upper;
}

}  // namespace Engine
