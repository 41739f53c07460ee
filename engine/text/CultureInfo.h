#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Device;

// A culture named by a language tag: a language code alone ("de") or with a
// region ("de-DE"); the invariant culture has the empty name. It cases text
// by its language (the Turkic languages have their dotted and dotless i).
class CultureInfo {
public:
    // The culture of a tag ("de-DE", "de"; case and "_" are not minded), none
    // when the language or region is not a known code.
    static std::optional<CultureInfo> FromName(std::string_view tag);
    static const CultureInfo& Invariant();
    // The device's locale; the language alone when the region is unknown;
    // the invariant culture when the device has none.
    static CultureInfo CurrentCulture(const Device& device);
    // The same for the process's locale environment (LC_ALL, LC_MESSAGES, LANG).
    static CultureInfo CurrentCulture();

    const std::string& Name() const { return name_; }
    // "iv" for the invariant culture.
    std::string TwoLetterISOLanguageName() const { return language_.empty() ? "iv" : language_; }
    // The tag's region code; empty when the tag has none.
    const std::string& RegionCode() const { return region_; }
    bool IsInvariant() const { return language_.empty(); }

    std::string ToUpper(std::string_view text) const;
    std::string ToLower(std::string_view text) const;
    char32_t ToUpper(char32_t codePoint) const;
    char32_t ToLower(char32_t codePoint) const;

    bool operator==(const CultureInfo& other) const { return name_ == other.name_; }

private:
    CultureInfo() = default;
    CultureInfo(std::string language, std::string region);
    bool IsTurkic() const { return language_ == "tr" || language_ == "az"; }

    std::string name_, language_, region_;
};

}  // namespace Engine
