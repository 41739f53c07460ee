#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "framework/modules/assets/AssetMetadata.h"

namespace Lumora::Assets {

struct AssetsResource;
struct AssetsResourceVariant;

// Paths and addresses of the asset cache. Paths are relative to the
// persistent data folder.
class AssetsUtility {
public:
    static constexpr std::string_view ResourcesRelativePath = "AssetBundles";
    static constexpr std::string_view TemporaryFilesRelativePath = "Temp";
    static constexpr std::size_t MaxTemporaryNameLength = 64;

    // The server address without trailing "/", "/", the path without leading
    // "/". Throws std::invalid_argument for an empty server address.
    static std::string CombineUri(std::string_view serverUrl, std::string_view relativePath);
    static std::string GetFilePathInCache(std::string_view relativePath);
    // Without extension: "AssetBundles/<resource>[/<variant>]".
    static std::string GetVariantCachePath(const AssetsResource& resource, const AssetsResourceVariant& variant);
    // The URL's cached file when its sidecar is readable (its record handed
    // out), else the base path "Temp/<name>_<hash>" without extension.
    static std::string GetTemporaryCachePathForUrl(std::string_view url, std::optional<AssetMetadata>& metadata);
    static std::string GetTemporaryCacheBasePathForUrl(std::string_view url);

    // FNV-1a over the text's bytes, as a signed 32-bit value.
    static std::int32_t HashUrl(std::string_view url);
    // The hash's absolute value in decimal; the smallest value stays negative.
    static std::string HashText(std::int32_t hash);
    // The URL's file name without extension, kept to A-Z a-z 0-9 . _ - and
    // MaxTemporaryNameLength characters ("file" when nothing is left).
    static std::string TemporaryFileName(std::string_view url);

    // The extension (with its dot) of the last segment; empty for none or a dot-file.
    static std::string GetExtension(std::string_view path);
    // A path from configuration stays inside its folder: no "." or ".."
    // segment, no leading "/", no backslash or NUL; empty only when allowed.
    static bool IsSafeRelativePath(std::string_view path, bool allowEmpty);
    // https, or http to a loopback host.
    static bool IsAllowedAddress(std::string_view url);
};

}  // namespace Lumora::Assets
