/*
 * Turns resource identifiers and URLs into cache paths, and decides which relative paths and
 * addresses are acceptable. Configured resources go under one folder by identifier and variant,
 * URLs under another by a shortened name plus a hash. The results are base paths without
 * extension, since the extension is recorded in the sidecar; GetTemporaryCachePathForUrl is the
 * one function that reads the disk to add it. Changing how a name or hash is built makes files
 * already cached under the old path unreachable.
 */
#include "framework/modules/assets/AssetsUtility.h"

#include <cctype>
#include <limits>
#include <stdexcept>

#include "engine/storage/FileUtility.h"
#include "framework/modules/assets/AssetsResource.h"
#include "framework/modules/assets/Cache.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Assets {
namespace {

std::string_view UrlWithoutQuery(std::string_view url) {
    if (auto at = url.find_first_of("?#"); at != std::string_view::npos) url = url.substr(0, at);
    return url;
}

bool IsTemporaryNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

std::string LowerAscii(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values, which a plain char can have for non-ASCII
    // bytes, hence the cast to unsigned char.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Expects the host in lower case and an IPv6 address still in its brackets, which is how
// IsAllowedAddress passes it.
bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (!host.starts_with("127.")) return false;
    // Without this check a name such as "127.example.com" would pass as a loopback address.
    for (char c : host)
        if (!(c == '.' || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

std::string AssetsUtility::CombineUri(std::string_view serverUrl, std::string_view relativePath) {
    if (serverUrl.empty()) throw std::invalid_argument("Server url cannot be empty.");
    while (serverUrl.ends_with('/')) serverUrl.remove_suffix(1);
    while (relativePath.starts_with('/')) relativePath.remove_prefix(1);
    return std::string(serverUrl) + "/" + std::string(relativePath);
}

std::string AssetsUtility::GetFilePathInCache(std::string_view relativePath) {
    while (relativePath.starts_with('/')) relativePath.remove_prefix(1);
    return Utility::FileUtility::CombinePath({ResourcesRelativePath, relativePath});
}

std::string AssetsUtility::GetVariantCachePath(const AssetsResource& resource, const AssetsResourceVariant& variant) {
    if (variant.identifier.empty()) return GetFilePathInCache(resource.identifier);
    return GetFilePathInCache(Utility::FileUtility::CombinePath({resource.identifier, variant.identifier}));
}

// The whole URL is hashed, query included, so addresses that differ only in their query normally
// get separate entries. Unsigned arithmetic makes the overflow wrap in a defined way, and the cast
// to unsigned char gives the same hash whether char is signed or not.
std::int32_t AssetsUtility::HashUrl(std::string_view url) {
    std::uint32_t hash = 2166136261u;
    for (char c : url) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

std::string AssetsUtility::HashText(std::int32_t hash) {
    // The smallest value has no positive counterpart in 32 bits, so negating it would overflow.
    // Otherwise the sign is dropped: -5 and 5 both give "5".
    if (hash == std::numeric_limits<std::int32_t>::min()) return std::to_string(hash);
    return std::to_string(hash < 0 ? -hash : hash);
}

std::string AssetsUtility::TemporaryFileName(std::string_view url) {
    std::string_view path = UrlWithoutQuery(url);
    if (auto slash = path.find_last_of('/'); slash != std::string_view::npos) path = path.substr(slash + 1);
    const std::string extension = GetExtension(path);
    path.remove_suffix(extension.size());
    std::string name;
    for (char c : path) {
        // The limit counts characters kept, not characters read.
        if (name.size() == MaxTemporaryNameLength) break;
        if (IsTemporaryNameCharacter(c)) name += c;
    }
    return name.empty() ? "file" : name;
}

std::string AssetsUtility::GetTemporaryCacheBasePathForUrl(std::string_view url) {
    return std::string(TemporaryFilesRelativePath) + "/" + TemporaryFileName(url) + "_" + HashText(HashUrl(url));
}

std::string AssetsUtility::GetTemporaryCachePathForUrl(std::string_view url, std::optional<AssetMetadata>& metadata) {
    // Clears whatever the caller passed in, because an empty `metadata` is how the early returns
    // say that there is no usable entry.
    metadata.reset();
    const std::string base = GetTemporaryCacheBasePathForUrl(url);
    const std::string meta = base + std::string(Cache::MetaExtension);
    const auto absolute = Utility::FileUtility::GetGlobalPathToFile(meta, Cache::CacheTargetDirectory);
    if (!Engine::FileUtility::FileExists(absolute)) return base;
    // Only denied access is handled here, to log it together with the URL. Other read errors go on
    // to LoadFileMeta, which does its own logging.
    if (auto probe = Engine::FileUtility::ReadText(absolute); probe.status.error == Engine::FileError::AccessDenied) {
        Log::WarningFormat("{0}: {1} for url `{2}` during cache retrieval.", "UnauthorizedAccessException",
                           probe.status.message, std::string(url));
        return base;
    }
    metadata = Cache::LoadFileMeta(meta);
    return metadata ? base + metadata->fileExtension : base;
}

std::string AssetsUtility::GetExtension(std::string_view path) {
    // The folders are cut off first, so the dot in "a.b/c" is not taken for an extension.
    if (auto slash = path.find_last_of('/'); slash != std::string_view::npos) path = path.substr(slash + 1);
    const auto dot = path.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return std::string(path.substr(dot));
}

bool AssetsUtility::IsSafeRelativePath(std::string_view path, bool allowEmpty) {
    if (path.empty()) return allowEmpty;
    if (path.front() == '/' || path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // Segments are compared whole, so "a..b" passes while "a/.." is refused at its second segment.
    // For the last segment `find` returns npos, `end` becomes the size, and `start` then moves
    // past it and ends the loop.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

bool AssetsUtility::IsAllowedAddress(std::string_view url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return false;
    const std::string scheme = LowerAscii(url.substr(0, schemeEnd));
    std::string_view authority = url.substr(schemeEnd + 3);
    authority = authority.substr(0, std::min(authority.find_first_of("/?#"), authority.size()));
    if (auto at = authority.find_last_of('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority;
    if (host.starts_with('[')) {
        // "[::1]:8080" is cut to "[::1]". Without a closing bracket the whole text stays, as the
        // index falls back to the last character.
        host = host.substr(0, std::min(host.find(']'), host.size() - 1) + 1);
    } else if (auto colon = host.find(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    if (host.empty()) return false;
    if (scheme == "https") return true;
    // Plain http is accepted only when the traffic stays on this machine.
    return scheme == "http" && IsLoopbackHost(LowerAscii(host));
}

}  // namespace Lumora::Assets
