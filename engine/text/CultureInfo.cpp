/*
 * Parses language tags into culture values and changes the case of UTF-8 text by a culture's
 * language. A tag is split at its first separator and each part is checked against IsoCodes, so a
 * culture built from a tag holds normalised codes. The current-culture calls go through
 * CultureFromTag, which falls back instead of failing. Text casing decodes one code point at a
 * time and hands it to the single-character overloads, which pass the Turkic flag on to
 * CharacterInfo.
 */
#include "engine/text/CultureInfo.h"

#include <utility>

#include "engine/device/Device.h"
#include "engine/text/CharacterInfo.h"
#include "engine/text/IsoCodes.h"
#include "engine/text/Utf8.h"

namespace Engine {
namespace {

CultureInfo CultureFromTag(std::string_view tag) {
    if (auto culture = CultureInfo::FromName(tag)) return *culture;
    // Reached when the full tag is refused: "de-QQ" has no known region, so its language part is
    // tried and gives plain "de".
    if (auto language = CultureInfo::FromName(tag.substr(0, tag.find('-')))) return *language;
    return CultureInfo::Invariant();
}

template <class Map>
std::string MapCodePoints(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t codePoint = 0;
        const std::size_t length = Utf8::Decode(text, i, codePoint);
        if (length == 0) {
            out.push_back(text[i++]);  // not UTF-8: kept as it is
            continue;
        }
        Utf8::Append(out, map(codePoint));
        i += length;
    }
    return out;
}

}  // namespace

// name_ is declared first and so is initialised first; it must read language and region before the
// later initialisers move them away.
CultureInfo::CultureInfo(std::string language, std::string region)
    : name_(region.empty() ? language : language + "-" + region), language_(std::move(language)), region_(std::move(region)) {}

std::optional<CultureInfo> CultureInfo::FromName(std::string_view tag) {
    const auto separator = tag.find_first_of("-_");
    auto language = IsoCodes::Language(tag.substr(0, separator));
    if (!language) return std::nullopt;
    if (separator == std::string_view::npos) return CultureInfo(std::move(*language), {});
    auto region = IsoCodes::Region(tag.substr(separator + 1));
    if (!region) return std::nullopt;
    return CultureInfo(std::move(*language), std::move(*region));
}

const CultureInfo& CultureInfo::Invariant() {
    static const CultureInfo invariant;
    return invariant;
}

CultureInfo CultureInfo::CurrentCulture(const Device& device) { return CultureFromTag(device.Locale()); }

CultureInfo CultureInfo::CurrentCulture() { return CultureFromTag(Device::LocaleFromEnvironment()); }

char32_t CultureInfo::ToUpper(char32_t codePoint) const { return CharacterInfo::ToUpper(codePoint, IsTurkic()); }
char32_t CultureInfo::ToLower(char32_t codePoint) const { return CharacterInfo::ToLower(codePoint, IsTurkic()); }

std::string CultureInfo::ToUpper(std::string_view text) const {
    return MapCodePoints(text, [this](char32_t c) { return ToUpper(c); });
}

std::string CultureInfo::ToLower(std::string_view text) const {
    return MapCodePoints(text, [this](char32_t c) { return ToLower(c); });
}

}  // namespace Engine
