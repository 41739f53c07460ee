/*
 * Gives file access by a folder kind and a relative path, on top of the engine's file functions. A
 * call first refuses changes to the streaming assets, then resolves the full path, and then hands
 * it to the engine. The engine's status passes through Swallow, directly or by way of Outcome,
 * which decides between a quiet negative answer and an IOException. The asynchronous writes cannot
 * throw from their thread, so they apply the same division by logging. No state is kept between
 * calls.
 */
#include "framework/modules/foundation/FileUtility.h"

#include <mutex>
#include <thread>
#include <utility>

#include "framework/modules/foundation/Application.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora::Utility {
namespace {

namespace fs = std::filesystem;

// An unknown target makes this throw std::out_of_range, which is not an IOException, so a caller
// that catches only the latter will not stop it.
fs::path Resolve(std::string_view relative, TargetDirectory target) {
    return fs::path(FileUtility::GetGlobalPathToFile(relative, target));
}

// True means refused and already logged: the caller must return without touching the disk.
// RefuseStreamingChange works the same way with another text.
bool RefuseStreamingWrite(TargetDirectory target) {
    if (target != TargetDirectory::StreamingAssets) return false;
    Log::Error("You can't write to Streaming assets in runtime!");
    return true;
}

bool RefuseStreamingChange(TargetDirectory target) {
    if (target != TargetDirectory::StreamingAssets) return false;
    Log::Error("You can't modify Streaming Assets in runtime!");
    return true;
}

bool HasParent(const fs::path& path) {
    // The second test is for a root: the parent of "/" is "/" itself. A bare "a.txt" under Global
    // has no parent at all and is refused as well.
    if (path.has_parent_path() && path.parent_path() != path) return true;
    Log::Error("Can't get parent directory of target path " + path.string());
    return false;
}

// Applies the classification rule to a change: true when it took place.
bool Outcome(const Engine::FileStatus& status) {
    // Success must be answered here, since Swallow returns true for None as well and its result
    // cannot tell the two apart.
    if (status.Ok()) return true;
    FileUtility::Swallow(status);
    return false;
}

}  // namespace

std::string FileUtility::GetGlobalPathToFile(std::string_view relativeFilePath, TargetDirectory targetDirectory) {
    using Host::Application;
    const fs::path relative(relativeFilePath);
    switch (targetDirectory) {
    case TargetDirectory::Global: return std::string(relativeFilePath);
    // The path operator adds a separator where needed: "/data" and "a/b.txt" give "/data/a/b.txt".
    // An absolute right-hand path replaces the folder, and ".." parts are kept as they are.
    case TargetDirectory::DataPath: return (fs::path(Application::DataPath()) / relative).string();
    case TargetDirectory::PersistentDataPath: return (fs::path(Application::PersistentDataPath()) / relative).string();
    case TargetDirectory::Cache: return (fs::path(Application::TemporaryCachePath()) / relative).string();
    case TargetDirectory::StreamingAssets: return (fs::path(Application::StreamingAssetsPath()) / relative).string();
    }
    // Reached when the value matches no case, for example an integer cast to the enumeration.
    throw std::out_of_range("targetDirectory");
}

// The codes starting with 0x8007 carry the error number in their low half, so
// GetErrorCodeFromHresult(0x80070070) gives 0x70. The value for Other has a different prefix and
// does not split that way.
std::uint32_t FileUtility::HResultOf(Engine::FileError error) {
    switch (error) {
    case Engine::FileError::None: return 0;
    case Engine::FileError::NotFound: return 0x80070002u;
    case Engine::FileError::AccessDenied: return 0x80070005u;
    case Engine::FileError::OutOfMemory: return 0x8007000Eu;
    case Engine::FileError::Sharing: return 0x80070020u;
    case Engine::FileError::DiskFull: return 0x80070070u;
    case Engine::FileError::AlreadyExists: return 0x80070050u;
    case Engine::FileError::Other: return 0x80004005u;
    }
    return 0x80004005u;
}

// Either returns true or throws, so the readers ignore the result and go on to return nothing. An
// error kind that no case lists also ends in the throw.
bool FileUtility::Swallow(const Engine::FileStatus& status) {
    switch (status.error) {
    case Engine::FileError::None:
    case Engine::FileError::NotFound:
    case Engine::FileError::AccessDenied:
    case Engine::FileError::OutOfMemory:
    case Engine::FileError::Sharing:
    case Engine::FileError::DiskFull: return true;
    case Engine::FileError::AlreadyExists:
    case Engine::FileError::Other: break;
    }
    throw IOException(status.message, HResultOf(status.error));
}

bool FileUtility::FileExists(std::string_view relativePath, TargetDirectory target) {
    return Engine::FileUtility::FileExists(Resolve(relativePath, target));
}

bool FileUtility::DirectoryExists(std::string_view relativeDirectory, TargetDirectory target) {
    return Engine::FileUtility::DirectoryExists(Resolve(relativeDirectory, target));
}

std::optional<std::vector<std::uint8_t>> FileUtility::ReadBinaryFile(std::string_view relativePath,
                                                                      TargetDirectory target) {
    auto read = Engine::FileUtility::ReadBytes(Resolve(relativePath, target));
    // The value is moved out because read is a local about to end; a large file is not copied. An
    // empty file gives an empty vector, unlike the nullopt of a failure.
    if (read.Ok()) return std::move(read.value);
    Swallow(read.status);
    return std::nullopt;
}

std::optional<std::string> FileUtility::ReadTextFile(std::string_view relativePath, TargetDirectory target) {
    auto read = Engine::FileUtility::ReadText(Resolve(relativePath, target));
    if (read.Ok()) return std::move(read.value);
    Swallow(read.status);
    return std::nullopt;
}

bool FileUtility::WriteBinaryFile(std::string_view relativePath, std::span<const std::uint8_t> data,
                                  TargetDirectory target) {
    if (RefuseStreamingWrite(target)) return false;
    const fs::path path = Resolve(relativePath, target);
    // Tested before the write, so a path without a parent is logged and answered false and never
    // reaches the engine.
    if (!HasParent(path)) return false;
    return Outcome(Engine::FileUtility::WriteBytes(path, data));
}

bool FileUtility::WriteTextFile(std::string_view relativePath, std::string_view data, TargetDirectory target) {
    if (RefuseStreamingWrite(target)) return false;
    const fs::path path = Resolve(relativePath, target);
    if (!HasParent(path)) return false;
    return Outcome(Engine::FileUtility::WriteText(path, data));
}

void FileUtility::WriteBinaryFileAsync(std::string_view relativePath, std::vector<std::uint8_t> data,
                                       TargetDirectory target, std::function<void(bool)> callback) {
    // A refusal calls the callback on the caller's own thread, before this method returns, so it
    // must not rely on a lock the caller still holds.
    if (RefuseStreamingWrite(target)) {
        if (callback) callback(false);
        return;
    }
    const fs::path path = Resolve(relativePath, target);
    if (!HasParent(path)) {
        if (callback) callback(false);
        return;
    }
    // data and callback are moved into the write because they must outlive this call.
    Engine::FileUtility::WriteBytesAsync(path, std::move(data), [callback = std::move(callback)](const Engine::FileStatus& status) {
        // The kinds left out of the log below are the failures Swallow accepts, so the two lists
        // must change together. The callback gets false for both groups.
        bool ok = status.Ok();
        // Off the caller's thread an unexpected failure cannot be thrown to it: it is logged.
        if (!ok && status.error != Engine::FileError::DiskFull && status.error != Engine::FileError::AccessDenied &&
            status.error != Engine::FileError::NotFound && status.error != Engine::FileError::Sharing &&
            status.error != Engine::FileError::OutOfMemory)
            Log::Error(status.message);
        if (callback) callback(ok);
    });
}

void FileUtility::WriteTextFileAsync(std::string_view relativePath, std::string_view data, TargetDirectory target,
                                     std::function<void(bool)> callback) {
    // The text is copied into a vector because the view may point to memory that is gone by the
    // time the write runs.
    WriteBinaryFileAsync(relativePath, std::vector<std::uint8_t>(data.begin(), data.end()), target, std::move(callback));
}

bool FileUtility::CreateDirectory(std::string_view relativePath, TargetDirectory target) {
    if (RefuseStreamingChange(target)) return false;
    return Outcome(Engine::FileUtility::CreateDirectory(Resolve(relativePath, target)));
}

bool FileUtility::DeleteFile(std::string_view relativePath, TargetDirectory target) {
    if (RefuseStreamingChange(target)) return false;
    return Outcome(Engine::FileUtility::DeleteFile(Resolve(relativePath, target)));
}

bool FileUtility::DeleteDirectory(std::string_view relativePath, TargetDirectory target) {
    if (RefuseStreamingChange(target)) return false;
    return Outcome(Engine::FileUtility::DeleteDirectory(Resolve(relativePath, target)));
}

bool FileUtility::MoveFile(std::string_view oldRelativePath, std::string_view newRelativePath, TargetDirectory target) {
    if (RefuseStreamingChange(target)) return false;
    const fs::path from = Resolve(oldRelativePath, target);
    const fs::path to = Resolve(newRelativePath, target);
    // A missing source gives false without a log, whereas an occupied destination is logged.
    if (!Engine::FileUtility::FileExists(from)) return false;
    // Both tests are needed, as a folder of that name occupies the path just as a file does.
    if (Engine::FileUtility::FileExists(to) || Engine::FileUtility::DirectoryExists(to)) {
        Log::Error("Cannot move file to the occupied path.");
        return false;
    }
    if (!HasParent(to)) return false;
    return Outcome(Engine::FileUtility::MoveFile(from, to));
}

// Empty parts are dropped first, so they add no separator: {"a/", "", "b"} gives "a/b" and {"a",
// ""} gives "a". Only the end of the left part is looked at, so {"a", "/b"} gives "a//b".
std::string FileUtility::CombinePath(std::initializer_list<std::string_view> paths) {
    std::vector<std::string_view> parts;
    for (auto part : paths)
        if (!part.empty()) parts.push_back(part);
    std::string result;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        result += parts[i];
        if (i + 1 < parts.size() && !parts[i].ends_with('/')) result += '/';
    }
    return result;
}

std::string FileUtility::FixPathFileProtocol(std::string_view filePath) {
    if (filePath.find("://") != std::string_view::npos) return std::string(filePath);
    return std::string(FileProtocol) + std::string(filePath);
}

}  // namespace Lumora::Utility
