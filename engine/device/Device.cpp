/*
 * Checks each screen value before storing it, so a setter that throws leaves the old state in
 * place. Setting the screen size also resets the safe area, so a narrower safe area must be set
 * after the size. Locale text, from the environment or a caller, goes through TagFromPosixName to
 * a tag, which SetLocale splits into language and region. A name that cannot be read gives empty
 * strings, not an exception.
 */
#include "engine/device/Device.h"

#include <sys/utsname.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "engine/text/StringUtil.h"

namespace Engine {
namespace {

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAlnum(char c) { return IsAlpha(c) || (c >= '0' && c <= '9'); }

std::string OperatingSystemText() {
    utsname names{};
    if (uname(&names) != 0) return "Linux";
    return std::string(names.sysname) + " " + names.release;
}

}  // namespace

// The environment's text is already a tag here and passes TagFromPosixName again in SetLocale,
// which works because '-' is accepted as a separator beside '_'.
Device::Device() : operatingSystem_(OperatingSystemText()) { SetLocale(LocaleFromEnvironment()); }

void Device::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("Device: screen size must be positive, got " + std::to_string(width) + "x" +
                                    std::to_string(height));
    }
    screenWidth_ = width;
    screenHeight_ = height;
    safeArea_ = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
}

void Device::SetDpi(float dpi) {
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) throw std::invalid_argument("Device: dpi must be positive");
    dpi_ = dpi;
}

void Device::SetSafeArea(Rect area) {
    // NaN would slip through the range tests below, since each comparison with it is false.
    const bool finite = std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.width) &&
                        std::isfinite(area.height);
    if (!finite || area.width < 0.0f || area.height < 0.0f || area.x < 0.0f || area.y < 0.0f ||
        area.x + area.width > static_cast<float>(screenWidth_) ||
        area.y + area.height > static_cast<float>(screenHeight_)) {
        throw std::invalid_argument("Device: the safe area must lie within the screen");
    }
    safeArea_ = area;
}

void Device::SetLocale(std::string_view tagOrPosixName) {
    locale_ = TagFromPosixName(tagOrPosixName);
    const auto dash = locale_.find('-');
    language_ = locale_.substr(0, dash);
    region_ = dash == std::string::npos ? std::string() : locale_.substr(dash + 1);
}

std::string Device::TagFromPosixName(std::string_view name) {
    name = TextFormat::Trim(name);
    // Drop the code set and modifier: "de_DE.UTF-8@euro" -> "de_DE".
    name = name.substr(0, name.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX") return {};
    const auto separator = name.find_first_of("_-");
    // "pt_BR" splits into "pt" and "BR"; with no separator, substr(0, npos) keeps the whole name.
    // A second separator stays in the region, where the IsAlnum check rejects the name.
    const std::string_view language = name.substr(0, separator);
    const std::string_view region = separator == std::string_view::npos ? std::string_view() : name.substr(separator + 1);
    if (language.size() < 2 || language.size() > 3) return {};
    for (char c : language) {
        if (!IsAlpha(c)) return {};
    }
    for (char c : region) {
        if (!IsAlnum(c)) return {};
    }
    std::string tag = TextFormat::ToLowerInvariant(language);
    if (!region.empty()) {
        tag.push_back('-');
        tag.append(TextFormat::ToUpperInvariant(region));
    }
    return tag;
}

std::string Device::LocaleFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides, even when it gives no tag:
        // LC_ALL=C with LANG=de_DE yields the empty tag.
        if (value != nullptr && *value != '\0') return TagFromPosixName(value);
    }
    return {};
}

bool Device::SupportsTextureFormat(int code) const {
    for (int unsupported : unsupportedTextureFormats_)
        if (unsupported == code) return false;
    return true;
}

}  // namespace Engine
