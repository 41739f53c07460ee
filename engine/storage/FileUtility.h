#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What went wrong with a file operation; errors are returned, never thrown.
enum class FileError {
    None,
    NotFound,       // the file or a folder on its path does not exist
    AccessDenied,   // permissions or a read-only file system
    Sharing,        // the file is busy (in use by another process)
    OutOfMemory,
    DiskFull,       // no space or quota left
    AlreadyExists,  // a move would replace an existing file
    Other,
};

const char* FileErrorName(FileError error);

struct FileStatus {
    FileError error = FileError::None;
    std::string message;  // the system's text, with the path

    bool Ok() const { return error == FileError::None; }
    explicit operator bool() const { return Ok(); }
};

template <class T>
struct FileResult {
    T value{};
    FileStatus status;

    bool Ok() const { return status.Ok(); }
    explicit operator bool() const { return Ok(); }
};

// File access by absolute path. Writes create missing parent folders and
// replace the whole content. Text is UTF-8; a byte-order mark is dropped on read.
class FileUtility {
public:
    static FileResult<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);
    static FileResult<std::string> ReadText(const std::filesystem::path& path);
    static FileStatus WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static FileStatus WriteText(const std::filesystem::path& path, std::string_view text);

    // Writes on a thread of its own; `done` (optional) runs on that thread when
    // the file is closed, and the future holds the same status.
    static std::future<FileStatus> WriteBytesAsync(std::filesystem::path path, std::vector<std::uint8_t> bytes,
                                                   std::function<void(const FileStatus&)> done = {});

    static bool FileExists(const std::filesystem::path& path);
    static bool DirectoryExists(const std::filesystem::path& path);
    static FileStatus CreateDirectory(const std::filesystem::path& path);
    // Deleting what does not exist succeeds.
    static FileStatus DeleteFile(const std::filesystem::path& path);
    static FileStatus DeleteDirectory(const std::filesystem::path& path);  // with everything in it
    // Never replaces an existing destination (AlreadyExists); creates its parent folder.
    static FileStatus MoveFile(const std::filesystem::path& from, const std::filesystem::path& to);

    // Files whose name matches a pattern with * and ?, sorted; sub-folders too when recursive.
    static FileResult<std::vector<std::filesystem::path>> Enumerate(const std::filesystem::path& folder,
                                                                    std::string_view pattern, bool recursive);
    static FileResult<std::chrono::system_clock::time_point> LastAccessTime(const std::filesystem::path& path);
    // Sets the access time to now, leaving the modification time (mounts with
    // noatime never update it on reads).
    static FileStatus TouchAccessTime(const std::filesystem::path& path);

    static FileError ErrorFromErrno(int error);
    static bool MatchesPattern(std::string_view name, std::string_view pattern);
};

}  // namespace Engine
