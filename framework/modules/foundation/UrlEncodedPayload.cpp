/*
 * Percent-escapes text and joins key and value pairs into a query string such as "?a=1&b=x%20y",
 * which a payload object then carries as finished text.
 */
#include "framework/modules/foundation/UrlEncodedPayload.h"

namespace Lumora::Web {

std::string UrlEncodedPayload::EscapeDataString(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // An unsigned byte keeps c >> 4 within 0 to 15, so it can index kHex; a space, 0x20, becomes
    // %20.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::shared_ptr<UrlEncodedPayload> UrlEncodedPayload::CreateFromDictionary(
    const std::vector<std::pair<std::string, std::string>>& parameters) {
    // No parameters still give "?", while a default-constructed payload holds no text.
    std::string text = "?";
    bool first = true;
    for (const auto& [key, value] : parameters) {
        if (!first) text += '&';
        first = false;
        text += EscapeDataString(key);
        text += '=';
        text += EscapeDataString(value);
    }
    return std::make_shared<UrlEncodedPayload>(std::move(text));
}

}  // namespace Lumora::Web
