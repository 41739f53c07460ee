/*
 * Keeps cached files on disk as pairs: the data file, and next to it a JSON sidecar with its
 * version, MIME type and extension. Lookups start at the sidecar, since only it knows the data
 * file's extension, and an entry counts as found only when both files exist. No index is held in
 * memory, so each query goes to the disk. Missing or damaged entries come back as empty results,
 * mostly with a log line, while a failed sidecar write throws by default.
 */
#include "framework/modules/assets/Cache.h"

#include <filesystem>
#include <utility>

#include "engine/storage/FileUtility.h"
#include "framework/modules/assets/AssetsUtility.h"
#include "framework/modules/foundation/FileUtility.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/json_serializer/Json.h"

namespace Lumora::Assets {
namespace {

namespace fs = std::filesystem;
using Utility::FileUtility;

fs::path CacheAbsolutePath(std::string_view relativePath, Utility::TargetDirectory target = Cache::CacheTargetDirectory) {
    return fs::path(FileUtility::GetGlobalPathToFile(relativePath, target));
}

bool CacheFileExists(std::string_view relativePath) {
    return Engine::FileUtility::FileExists(CacheAbsolutePath(relativePath));
}

// Turns a failed status into an exception, so a sidecar that could not be written does not go
// unnoticed by the caller.
void DefaultCacheFileWriter(std::string_view relativePath, std::string_view text) {
    const Engine::FileStatus status = Engine::FileUtility::WriteText(CacheAbsolutePath(relativePath), text);
    if (!status) throw Utility::IOException(status.message, FileUtility::HResultOf(status.error));
}

// A function-local static is set up on first use, so it works whatever the order of static
// initialization. It is returned by reference so that SetFileWriter can replace it.
Cache::FileWriter& CacheFileWriter() {
    static Cache::FileWriter writer = DefaultCacheFileWriter;
    return writer;
}

// The sidecar's record; none for empty text (`empty` set) or text that is no record (logged).
std::optional<AssetMetadata> ParseCacheSidecar(std::string_view text, std::string_view path, bool* empty = nullptr) {
    // `empty` is only ever set to true and not cleared, so the caller has to start it as false.
    if (text.empty()) {
        if (empty != nullptr) *empty = true;
        return std::nullopt;
    }
    // Parse errors stop here: a damaged sidecar makes its entry unusable but does not interrupt
    // the lookup.
    try {
        // A plain record, no type tags to resolve: a registry of no types serves.
        const Utility::ReflectionUtility noTypes;
        auto record = Serialization::Json::Json::DeserializeFromString<AssetMetadata>(text, noTypes);
        if (record) return *record;
        Log::Warning("Meta file " + std::string(path) + " holds no record; the cached file is not used.");
    } catch (const std::exception& error) {
        Log::Warning("Meta file " + std::string(path) + " is not valid JSON (" + error.what() +
                     "); the cached file is not used.");
    }
    return std::nullopt;
}

// Works on the path text alone without touching the disk, and gives forward slashes on every
// platform, as the cache's relative paths use.
std::string CacheRelativeTo(const fs::path& path, const fs::path& root) {
    return path.lexically_relative(root).generic_string();
}

}  // namespace

// An empty function restores the default writer.
void Cache::SetFileWriter(FileWriter writer) { CacheFileWriter() = writer ? std::move(writer) : DefaultCacheFileWriter; }

// Accepts a base path or a path with the extension. For "AssetBundles/ui.png" it first looks for a
// sidecar of that full name, then for one of "AssetBundles/ui", and in the second case remembers
// that ".png" was asked for.
std::optional<Cache::Entry> Cache::FindEntry(std::string_view relativePath) {
    const std::string path(relativePath);
    std::string base;
    std::string wantedExtension;
    bool extensionFixed = false;
    // The full path goes first because an identifier may itself contain a dot: in "hud.v2" the
    // ".v2" can belong to the name.
    if (CacheFileExists(path + std::string(MetaExtension))) {
        base = path;
    } else {
        const std::string extension = AssetsUtility::GetExtension(path);
        if (extension.empty()) return std::nullopt;
        base = path.substr(0, path.size() - extension.size());
        if (!CacheFileExists(base + std::string(MetaExtension))) return std::nullopt;
        wantedExtension = extension;
        extensionFixed = true;
    }
    auto metadata = LoadFileMeta(base + std::string(MetaExtension));
    if (!metadata) return std::nullopt;
    // The stem may belong to another file: asking for "icon.jpg" finds nothing when the record of
    // "icon" says ".png".
    if (extensionFixed && metadata->fileExtension != wantedExtension) return std::nullopt;
    // Braced initializers are evaluated from left to right, so the file path is built from
    // `metadata` before it is moved away.
    Entry entry{base, base + metadata->fileExtension, std::move(*metadata)};
    if (!CacheFileExists(entry.filePath)) return std::nullopt;
    return entry;
}

bool Cache::ContainsFile(std::string_view relativePath) { return FindEntry(relativePath).has_value(); }

bool Cache::IsCachedVersionUpToDate(std::string_view relativePath, std::uint32_t requiredVersion) {
    auto entry = FindEntry(relativePath);
    if (!entry) {
        // A sidecar without its file, or one that holds no record.
        const std::string path(relativePath);
        const std::string extension = AssetsUtility::GetExtension(path);
        if (CacheFileExists(path + std::string(MetaExtension)) ||
            (!extension.empty() &&
             CacheFileExists(path.substr(0, path.size() - extension.size()) + std::string(MetaExtension))))
            Log::WarningFormat("Checking version of file {0}, but it does not exist!", path);
        return false;
    }
    const std::uint32_t version = entry->metadata.fileVersion;
    if (requiredVersion < version)
        Log::WarningFormat("Cached resource '{0}' version is higher than required. It can cause unexpected error in future updates.",
                           std::string(relativePath));
    // A newer copy is good enough: with version 3 required, a cached 5 passes with a warning and a
    // cached 2 does not.
    return version >= requiredVersion;
}

// Has three outcomes: no value when the record or its file is missing, a path with `isUpToDate`
// false for an older copy, and a path with it true for an equal or newer one. Check the flag as
// well as the path.
std::optional<std::string> Cache::GetCachedFilePathForUrl(std::string_view url, std::uint32_t version, bool& isUpToDate) {
    std::optional<AssetMetadata> metadata;
    std::string path = AssetsUtility::GetTemporaryCachePathForUrl(url, metadata);
    isUpToDate = false;
    if (!metadata || !CacheFileExists(path)) return std::nullopt;
    if (metadata->fileVersion < version) return path;
    isUpToDate = true;
    if (metadata->fileVersion != version)
        Log::WarningFormat("Cached resource for URL '{0}' version is higher than required. It can cause unexpected error in future updates.",
                           std::string(url));
    return path;
}

void Cache::CreateFileMeta(std::string_view relativePath, std::uint32_t version, std::string_view mimeType,
                           std::string_view extension) {
    // Checked before writing, so that no sidecar is left describing a file that is not there.
    if (!CacheFileExists(relativePath))
        throw InvalidOperationException("Meta file cannot be created for non existing file: \"" + std::string(relativePath) +
                                        "\".");
    WriteFileMeta(relativePath, AssetMetadata{version, std::string(mimeType), std::string(extension)});
}

// Unlike CreateFileMeta it does not check for the data file, and errors from the current writer
// pass through to the caller.
void Cache::WriteFileMeta(std::string_view basePath, const AssetMetadata& metadata) {
    const Utility::ReflectionUtility noTypes;
    const std::string text = Serialization::Json::Json::SerializeToString(metadata, noTypes);
    CacheFileWriter()(std::string(basePath) + std::string(MetaExtension), text);
}

std::optional<AssetMetadata> Cache::LoadFileMeta(std::string_view metaPath, Utility::TargetDirectory target) {
    auto read = Engine::FileUtility::ReadText(CacheAbsolutePath(metaPath, target));
    if (!read) {
        switch (read.status.error) {
        // A missing sidecar is an ordinary cache miss and is not logged. The caller gets the same
        // empty result as for the errors below.
        case Engine::FileError::NotFound: break;
        case Engine::FileError::AccessDenied:
            Log::WarningFormat("Could not read meta file due to: {0}.", read.status.message);
            break;
        default:
            Log::WarningFormat("Could not read meta file due to unknown IO exception: {0} {1}. Please report if this issue persists.",
                               FileUtility::HResultOf(read.status.error), read.status.message);
            break;
        }
        return std::nullopt;
    }
    return ParseCacheSidecar(read.value, metaPath);
}

// `newPath` is a base path: the extension comes from the record and is added to the data file's
// destination. The result is true only when both the data file and the sidecar were moved, and
// false also when there was no entry.
bool Cache::MoveFile(std::string_view oldPath, std::string_view newPath, Utility::TargetDirectory target) {
    auto entry = FindEntry(oldPath);
    if (!entry) return false;
    const std::string destination(newPath);
    if (!FileUtility::MoveFile(entry->filePath, destination + entry->metadata.fileExtension, target)) return false;
    return FileUtility::MoveFile(entry->basePath + std::string(MetaExtension), destination + std::string(MetaExtension),
                                 target);
}

void Cache::DeleteFile(std::string_view relativePath, bool deleteEmptyParentDirectories) {
    const std::string path(relativePath);
    const std::string meta = path + std::string(MetaExtension);
    if (CacheFileExists(meta)) {
        // The record has to be read before the sidecar is deleted, as nothing else tells which
        // extension the data file has.
        auto metadata = LoadFileMeta(meta);
        DeleteExistedFile(meta);
        if (metadata && !metadata->fileExtension.empty()) DeleteExistedFile(path + metadata->fileExtension);
    } else {
        const std::string extension = AssetsUtility::GetExtension(path);
        const std::string stemMeta = path.substr(0, path.size() - extension.size()) + std::string(MetaExtension);
        // The path may have been given with its extension, so for "ui.png" the sidecar of "ui" is
        // removed. Without an extension the stem is the path itself, whose sidecar was just found
        // missing.
        if (!extension.empty()) DeleteExistedFile(stemMeta);
    }
    // Covers a path that names the data file directly, and does nothing when no such file exists.
    DeleteExistedFile(path);
    if (deleteEmptyParentDirectories) RemoveEmptyParentDirectories(path);
}

// An absent file is silently accepted and a failed deletion is only logged, so callers cannot tell
// from here whether the file is gone.
void Cache::DeleteExistedFile(std::string_view relativePath) {
    const fs::path path = CacheAbsolutePath(relativePath);
    if (!Engine::FileUtility::FileExists(path)) return;
    const Engine::FileStatus status = Engine::FileUtility::DeleteFile(path);
    if (!status)
        Log::WarningFormat("Error while deleting file '{0}', because of IO Exception: {1} {2} Please report if this issue persists.",
                           std::string(relativePath), FileUtility::HResultOf(status.error), status.message);
}

void Cache::RemoveEmptyParentDirectories(std::string_view relativePath, Utility::TargetDirectory target) {
    // For "AssetBundles/a/b" this tries "AssetBundles/a", then "AssetBundles", and stops at the
    // empty path, so the root folder itself is not removed. The first folder that still holds
    // something ends the climb, as does any error.
    for (fs::path folder = fs::path(relativePath).parent_path(); !folder.empty(); folder = folder.parent_path()) {
        const fs::path absolute = CacheAbsolutePath(folder.generic_string(), target);
        std::error_code error;
        if (!fs::is_directory(absolute, error) || !fs::is_empty(absolute, error) || error) return;
        if (!fs::remove(absolute, error) || error) return;
    }
}

std::optional<std::vector<std::string>> Cache::GetFilesInDirectory(std::string_view relativeFolder) {
    auto entries = GetEntriesInDirectory(relativeFolder);
    if (!entries) return std::nullopt;
    std::vector<std::string> files;
    files.reserve(entries->size());
    // The entries are local to this function, so their paths can be moved out.
    for (auto& entry : *entries) files.push_back(std::move(entry.filePath));
    return files;
}

// A folder that does not exist gives an empty list, while a failed listing gives no value; keep
// the two apart before concluding that nothing is cached. Unlike FindEntry it does not check that
// the data file exists, so an entry may name a file that is missing.
std::optional<std::vector<Cache::Entry>> Cache::GetEntriesInDirectory(std::string_view relativeFolder) {
    std::vector<Entry> entries;
    const fs::path folder = CacheAbsolutePath(relativeFolder);
    if (!Engine::FileUtility::DirectoryExists(folder)) return entries;
    auto sidecars = Engine::FileUtility::Enumerate(folder, "*.meta", true);
    if (!sidecars) {
        Log::WarningFormat("Could not list the cached files of {0}: {1}", std::string(relativeFolder), sidecars.status.message);
        return std::nullopt;
    }
    // "entry" is only a placeholder to get an absolute path whose parent is the cache root. No
    // such file has to exist.
    const fs::path root = CacheAbsolutePath("entry").parent_path();
    for (const fs::path& sidecar : sidecars.value) {
        const std::string relative = CacheRelativeTo(sidecar, root);
        auto read = Engine::FileUtility::ReadText(sidecar);
        if (!read) {
            // One unreadable sidecar costs only its own entry.
            Log::WarningFormat("Could not read meta file due to unknown IO exception: {0} {1}. Please report if this issue persists.",
                               FileUtility::HResultOf(read.status.error), read.status.message);
            continue;
        }
        bool empty = false;
        auto metadata = ParseCacheSidecar(read.value, relative, &empty);
        if (!metadata) continue;
        Entry entry;
        // Removes the sidecar suffix by length, so MetaExtension has to agree with the "*.meta"
        // pattern used for the listing.
        entry.basePath = relative.substr(0, relative.size() - MetaExtension.size());
        entry.filePath = entry.basePath + metadata->fileExtension;
        // Moved last, because the line above still reads the extension from it.
        entry.metadata = std::move(*metadata);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<std::chrono::system_clock::time_point> Cache::GetLastAccessTimeToFile(std::string_view relativePath,
                                                                                     Utility::TargetDirectory target) {
    auto time = Engine::FileUtility::LastAccessTime(CacheAbsolutePath(relativePath, target));
    if (!time) return std::nullopt;
    return time.value;
}

// Sets the access time explicitly, since some file systems do not update it on reads. The outcome
// is not checked, so a failed touch goes unreported.
void Cache::TouchFile(std::string_view relativePath) { Engine::FileUtility::TouchAccessTime(CacheAbsolutePath(relativePath)); }

}  // namespace Lumora::Assets
