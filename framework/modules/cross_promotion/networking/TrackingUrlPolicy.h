#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora::CrossPromo {

// Which tracking addresses cross-promotion may call. Addresses come from the
// campaign server after macro replacement, so they are checked before any
// request: https only (plain http to a loopback host, for local servers), a
// host, no user information, and, with an allow-list, a listed host or one
// below it.
class TrackingUrlPolicy {
public:
    // Hosts compared case-insensitively; empty entries are ignored. An empty list allows every host.
    void SetAllowedHosts(std::vector<std::string> hosts);
    const std::vector<std::string>& AllowedHosts() const { return allowedHosts_; }

    // Why the address is refused; nothing when it may be called.
    std::optional<std::string> RefusalReason(std::string_view url) const;
    bool IsAllowed(std::string_view url) const { return !RefusalReason(url); }
    // IsAllowed, logging the warning "[CP] Refused tracking address {0}: {1}." when not.
    bool CheckAndWarn(std::string_view url) const;

    // RFC 3986: unreserved characters kept, every other byte as "%XX" (upper case).
    static std::string PercentEncode(std::string_view text);
    // Every GUID-shaped identifier but the all-zero one shortened to its first
    // 8 characters and "...", for log lines.
    static std::string MaskIdentifiers(std::string_view text);

private:
    std::vector<std::string> allowedHosts_;  // lower case
};

}  // namespace Lumora::CrossPromo
