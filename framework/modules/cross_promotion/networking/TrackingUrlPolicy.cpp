/*
 * Decides whether a tracking address may be requested, and masks or encodes text for logs and
 * addresses. RefusalReason checks an address from its characters and scheme through user
 * information, host and port to the list of allowed hosts, and returns the first objection or
 * nothing; CheckAndWarn turns that into a yes or no and logs a refusal. The host list is the one
 * piece of state used here, and it is stored in lower case because RefusalReason compares it with
 * a lower-cased host.
 */
#include "framework/modules/cross_promotion/networking/TrackingUrlPolicy.h"

#include <cctype>
#include <utility>

#include "framework/modules/foundation/Log.h"

namespace Lumora::CrossPromo {
namespace {

std::string LowerAscii(std::string_view text) {
    std::string out(text);
    // The cast matters: tolower is undefined for negative values, which a plain char above 0x7f
    // can have.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsHexDigitForMask(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// 8-4-4-4-12 hex digits at `at`.
bool IsGuidAt(std::string_view text, std::size_t at) {
    // 32 digits and 4 hyphens make the 36 characters that MaskIdentifiers skips as guidLength; the
    // two must agree.
    static constexpr std::size_t groups[] = {8, 4, 4, 4, 12};
    std::size_t i = at;
    for (std::size_t g = 0; g < 5; ++g) {
        if (g > 0) {
            if (i >= text.size() || text[i] != '-') return false;
            ++i;
        }
        for (std::size_t n = 0; n < groups[g]; ++n, ++i)
            if (i >= text.size() || !IsHexDigitForMask(text[i])) return false;
    }
    return true;
}

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 written as four decimal parts.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 0;
    std::size_t i = 0;
    // Running up to and including size() exposes a trailing dot as an empty part, so "127.0.0.1."
    // is rejected.
    while (i <= host.size()) {
        std::size_t end = host.find('.', i);
        if (end == std::string::npos) end = host.size();
        if (end == i || end - i > 3) return false;
        int value = 0;
        for (std::size_t k = i; k < end; ++k) {
            if (!std::isdigit(static_cast<unsigned char>(host[k]))) return false;
            value = value * 10 + (host[k] - '0');
        }
        if (value > 255) return false;
        ++parts;
        i = end + 1;
    }
    return parts == 4;
}

}  // namespace

// Replaces the whole list. Leading dots are dropped, as subdomains match anyway, and so are
// entries left empty; an empty list puts no limit on hosts.
void TrackingUrlPolicy::SetAllowedHosts(std::vector<std::string> hosts) {
    allowedHosts_.clear();
    for (auto& host : hosts) {
        std::string lower = LowerAscii(host);
        while (!lower.empty() && lower.front() == '.') lower.erase(lower.begin());
        if (!lower.empty()) allowedHosts_.push_back(std::move(lower));
    }
}

std::optional<std::string> TrackingUrlPolicy::RefusalReason(std::string_view url) const {
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return "the address holds spaces or control characters";
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return "not an absolute address";
    const std::string scheme = LowerAscii(url.substr(0, colon));
    for (char c : scheme)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return "not an absolute address";
    if (scheme != "https" && scheme != "http") return "the scheme " + scheme + " is not allowed";
    // Both substr calls stay in range: colon + 1 is at most the size, and a match of "//"
    // guarantees colon + 3.
    if (url.substr(colon + 1, 2) != "//") return "no host";
    std::string_view rest = url.substr(colon + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) return "user information is not allowed";
    std::string_view host = authority;
    // A bracketed IPv6 host holds colons of its own, so the port is looked for only after the
    // closing bracket: "[::1]:80" gives the host "[::1]".
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return "malformed host";
        std::string_view after = host.substr(close + 1);
        if (!after.empty() && after.front() != ':') return "malformed host";
        host = host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    // In both branches the character after the host, if there is one, is the colon, hence the + 1
    // below. An empty port passes.
    const std::size_t portStart = host.size();
    if (portStart < authority.size()) {
        const std::string_view port = authority.substr(portStart + 1);
        for (char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return "malformed port";
    }
    if (host.empty()) return "no host";
    const std::string lowerHost = LowerAscii(host);
    if (scheme == "http" && !IsLoopbackHost(lowerHost)) return "plain http is allowed to loopback hosts only";
    if (!allowedHosts_.empty()) {
        bool listed = false;
        // Matches the host itself or a subdomain at a dot: "ads.test" admits "eu.ads.test" but not
        // "myads.test", where the character before the match is "y".
        for (const std::string& allowed : allowedHosts_) {
            if (lowerHost == allowed ||
                (lowerHost.size() > allowed.size() + 1 &&
                 lowerHost.compare(lowerHost.size() - allowed.size(), allowed.size(), allowed) == 0 &&
                 lowerHost[lowerHost.size() - allowed.size() - 1] == '.')) {
                listed = true;
                break;
            }
        }
        if (!listed) return "the host " + lowerHost + " is not on the allowed list";
    }
    return std::nullopt;
}

bool TrackingUrlPolicy::CheckAndWarn(std::string_view url) const {
    const std::optional<std::string> reason = RefusalReason(url);
    if (!reason) return true;
    Log::WarningFormat("[CP] Refused tracking address {0}: {1}.", MaskIdentifiers(url), *reason);
    return false;
}

// Meant for a single component, not a whole address, since "/" and "&" are encoded too. It works
// byte by byte: "a b/" becomes "a%20b%2F".
std::string TrackingUrlPolicy::PercentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0f];
        }
    }
    return out;
}

std::string TrackingUrlPolicy::MaskIdentifiers(std::string_view text) {
    static constexpr std::size_t guidLength = 36;
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const bool boundary = i == 0 || !IsHexDigitForMask(text[i - 1]);
        // The order keeps the last index in range: IsGuidAt proves that 36 characters are there,
        // and the size test rules out the end of the text. A hex digit on either side means a
        // longer run, which is copied unchanged.
        if (boundary && IsGuidAt(text, i) && (i + guidLength == text.size() || !IsHexDigitForMask(text[i + guidLength]))) {
            const std::string_view guid = text.substr(i, guidLength);
            if (guid == "00000000-0000-0000-0000-000000000000") {
                out += guid;
            } else {
                out += guid.substr(0, 8);
                out += "...";
            }
            i += guidLength;
            continue;
        }
        out += text[i++];
    }
    return out;
}

}  // namespace Lumora::CrossPromo
