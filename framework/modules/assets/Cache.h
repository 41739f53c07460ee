#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/assets/AssetMetadata.h"
#include "framework/modules/foundation/TargetDirectory.h"

namespace Lumora::Assets {

// A sidecar asked for a file that is not there.
class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The asset cache on disk, in the persistent data folder. A cached entry is
// a sidecar "<base>.meta" and its file "<base>" + the sidecar's extension;
// paths are relative to the persistent data folder, with "/" separators.
class Cache {
public:
    static constexpr std::string_view MetaExtension = ".meta";
    static constexpr Utility::TargetDirectory CacheTargetDirectory = Utility::TargetDirectory::PersistentDataPath;

    // Writes a sidecar's whole text; throws Utility::IOException on failure.
    // Tests replace it to fail.
    using FileWriter = std::function<void(std::string_view relativePath, std::string_view text)>;
    static void SetFileWriter(FileWriter writer);  // empty: the default writer

    // The entry a path names: its base (the sidecar's path less ".meta") or
    // its file (base + extension).
    struct Entry {
        std::string basePath;
        std::string filePath;
        AssetMetadata metadata;
    };
    // The entry with its file on disk; none without a readable sidecar or file.
    static std::optional<Entry> FindEntry(std::string_view relativePath);

    static bool ContainsFile(std::string_view relativePath);
    static bool IsCachedVersionUpToDate(std::string_view relativePath, std::uint32_t requiredVersion);
    static std::optional<std::string> GetCachedFilePathForUrl(std::string_view url, std::uint32_t version,
                                                              bool& isUpToDate);

    // Throws InvalidOperationException when the file does not exist, and
    // Utility::IOException when the sidecar cannot be written.
    static void CreateFileMeta(std::string_view relativePath, std::uint32_t version, std::string_view mimeType,
                               std::string_view extension);
    // Writes the sidecar "<basePath>.meta" (exceptions as CreateFileMeta's write).
    static void WriteFileMeta(std::string_view basePath, const AssetMetadata& metadata);
    static std::optional<AssetMetadata> LoadFileMeta(std::string_view metaPath,
                                                     Utility::TargetDirectory target = CacheTargetDirectory);

    // Moves an entry (file and sidecar) to a new base path; false when there is none.
    static bool MoveFile(std::string_view oldPath, std::string_view newPath,
                         Utility::TargetDirectory target = CacheTargetDirectory);
    static void DeleteFile(std::string_view relativePath, bool deleteEmptyParentDirectories);
    static void DeleteExistedFile(std::string_view relativePath);
    static void RemoveEmptyParentDirectories(std::string_view relativePath,
                                             Utility::TargetDirectory target = CacheTargetDirectory);

    // The cached files under a folder (sidecar path less ".meta", plus the
    // extension), beginning with the folder's name; empty when it is missing.
    static std::optional<std::vector<std::string>> GetFilesInDirectory(std::string_view relativeFolder);
    // The same as entries: an unreadable or invalid sidecar is skipped with a warning.
    static std::optional<std::vector<Entry>> GetEntriesInDirectory(std::string_view relativeFolder);
    static std::optional<std::chrono::system_clock::time_point> GetLastAccessTimeToFile(
        std::string_view relativePath, Utility::TargetDirectory target = CacheTargetDirectory);
    // Marks a file as read now, for the start-up cleaning.
    static void TouchFile(std::string_view relativePath);
};

}  // namespace Lumora::Assets
