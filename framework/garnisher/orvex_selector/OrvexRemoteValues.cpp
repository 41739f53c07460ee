/*
 * Turns remote-config texts into the settings of one ad format. Apply looks up each key, sends
 * number texts through the parsers and writes a number only when it was read completely, so a
 * missing or malformed one leaves the setting as it was. The possible-first flag differs: once its
 * key is present, it is written whatever the text says.
 */
#include "framework/garnisher/orvex_selector/OrvexRemoteValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "framework/modules/advertisements/AdLog.h"

namespace Lumora::Advertisements::Selectors {

namespace {

std::string OrvexRemoteTrimmed(const std::string& text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), blank);
    // The search from the back stops at begin, so a text of blanks alone gives an empty string and
    // not a reversed range.
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), blank).base();
    std::string trimmed(begin, end);
    // std::from_chars takes no leading plus, so one is removed here: " +12 " becomes "12".
    if (!trimmed.empty() && trimmed.front() == '+') trimmed.erase(0, 1);
    return trimmed;
}

}  // namespace

std::optional<std::int32_t> OrvexRemoteValues::ParseInteger(const std::string& text) {
    const std::string trimmed = OrvexRemoteTrimmed(text);
    if (trimmed.empty()) return std::nullopt;
    std::int32_t value = 0;
    const char* end = trimmed.data() + trimmed.size();
    auto [ptr, error] = std::from_chars(trimmed.data(), end, value);
    // The whole text must be used up: "12abc" stops at the letter and is refused, and "3000000000"
    // is refused because it does not fit 32 bits.
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<double> OrvexRemoteValues::ParseDecimal(const std::string& text) {
    const std::string trimmed = OrvexRemoteTrimmed(text);
    if (trimmed.empty()) return std::nullopt;
    double value = 0.0;
    const char* end = trimmed.data() + trimmed.size();
    auto [ptr, error] = std::from_chars(trimmed.data(), end, value);
    if (error != std::errc() || ptr != end) return std::nullopt;
    // std::from_chars reads "inf" and "nan" as valid numbers, so they have to be caught after
    // parsing.
    if (!std::isfinite(value)) {
        AdLog::Info("[OrvexRemoteValues] Ignoring the non-finite remote number '{0}'.", text);
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> OrvexRemoteValues::ReadInteger(const Firebase::RemoteConfigValues& values, const char* first,
                                                           const char* alternative) {
    const std::string* text = nullptr;
    if (first != nullptr) {
        if (auto it = values.find(first); it != values.end()) text = &it->second;
    }
    // Only an absent first key leads to the alternative. With "abc" under the first key and "5"
    // under the other, the result is empty, not 5.
    if (text == nullptr && alternative != nullptr) {
        if (auto it = values.find(alternative); it != values.end()) text = &it->second;
    }
    return text != nullptr ? ParseInteger(*text) : std::nullopt;
}

void OrvexRemoteValues::Apply(const Firebase::RemoteConfigValues& values, const OrvexRemoteKeys& keys,
                              OrvexSelectorAdUnitConfig& config, const std::string& importer, const std::string& format) {
    AdLog::Info("[{0}] RemoteConfig fetched.", importer);
    if (keys.possibleFirst != nullptr) {
        if (auto it = values.find(keys.possibleFirst); it != values.end()) {
            std::string upper = it->second;
            std::transform(upper.begin(), upper.end(), upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            // Case does not matter, but the text must otherwise match exactly: "True" sets the
            // flag, while "1" or "yes" clears it.
            config.crossPromoPossibleFirst = upper == "TRUE";
        }
    }
    if (auto maxNumber = ReadInteger(values, keys.maxNumber, keys.maxNumberAlternative))
        config.crossPromoMaxNumber = *maxNumber;
    if (auto interval = ReadInteger(values, keys.interval, keys.intervalAlternative)) {
        config.cpAdInterval = *interval;
        AdLog::Info("[{0}] CrossPromoAdInterval set from firebase for {1} {2}.", importer, format, *interval);
    }
    // A null key must not reach the map look-up, which would build a string from it.
    if (keys.revenueThreshold != nullptr) {
        if (auto it = values.find(keys.revenueThreshold); it != values.end()) {
            if (auto threshold = ParseDecimal(it->second)) config.revenueThreshold = *threshold;
        }
    }
}

}  // namespace Lumora::Advertisements::Selectors
