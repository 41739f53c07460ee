/*
 * Wraps POSIX calls and std::filesystem so that failures come back as a status holding a coarse
 * error kind and a message with the path. Errors meet in Failure, which maps the errno value
 * through ErrorFromErrno. Text calls go through the byte calls, and the asynchronous write runs
 * the plain one on a detached thread. Writing and moving create the destination's parent folders
 * first; reading, deleting and listing create nothing.
 */
#include "engine/storage/FileUtility.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <utility>
#include <algorithm>

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Takes the errno value as an argument, so callers must read errno before another call can change
// it.
FileStatus Failure(int error, std::string_view what, const fs::path& path) {
    return {FileUtility::ErrorFromErrno(error), std::string(what) + " " + path.string() + ": " + std::strerror(error)};
}

FileStatus Failure(const std::error_code& ec, std::string_view what, const fs::path& path) {
    // Codes that std::filesystem gets from the system hold errno values on POSIX, so both
    // overloads share one mapping.
    return Failure(ec.value(), what, path);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Hands over the descriptor and leaves -1 behind, so the destructor does not close it a second
    // time.
    int Release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

FileStatus EnsureParent(const fs::path& path) {
    if (!path.has_parent_path()) return {};
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    return ec ? Failure(ec, "cannot create the folder of", path) : FileStatus{};
}

}  // namespace

const char* FileErrorName(FileError error) {
    switch (error) {
    case FileError::None: return "none";
    case FileError::NotFound: return "not found";
    case FileError::AccessDenied: return "access denied";
    case FileError::Sharing: return "sharing violation";
    case FileError::OutOfMemory: return "out of memory";
    case FileError::DiskFull: return "disk full";
    case FileError::AlreadyExists: return "already exists";
    case FileError::Other: return "other";
    }
    return "other";
}

// Folds errno values into the kinds callers can act on: ENOTDIR counts as NotFound because a part
// of the path is not a folder, and EFBIG, a file size limit, counts as DiskFull.
FileError FileUtility::ErrorFromErrno(int error) {
    switch (error) {
    case 0: return FileError::None;
    case ENOENT:
    case ENOTDIR: return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS: return FileError::AccessDenied;
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK: return FileError::Sharing;
    case ENOMEM: return FileError::OutOfMemory;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileError::DiskFull;
    case EEXIST:
    case ENOTEMPTY: return FileError::AlreadyExists;
    default: return FileError::Other;
    }
}

FileResult<std::vector<std::uint8_t>> FileUtility::ReadBytes(const fs::path& path) {
    FileResult<std::vector<std::uint8_t>> result;
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.status = Failure(errno, "cannot open", path);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        result.status = Failure(errno, "cannot inspect", path);
        return result;
    }
    // Opening a folder read-only succeeds, so it is turned away here rather than by a failing
    // read.
    if (S_ISDIR(info.st_mode)) {
        result.status = Failure(EISDIR, "cannot read", path);
        return result;
    }
    try {
        auto& bytes = result.value;
        // The size is just a hint for the reserve: files under /proc report 0, and a file may grow
        // while it is read, so the loop runs until read returns 0.
        if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
        std::uint8_t buffer[64 * 1024];
        for (;;) {
            ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
            // A signal interrupted the call before any byte was read; it is simply repeated.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.status = Failure(errno, "cannot read", path);
                bytes.clear();
                return result;
            }
            if (n == 0) break;
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
    } catch (const std::bad_alloc&) {
        // Whatever was gathered is dropped, so a failed result carries no partial content.
        result.value.clear();
        result.status = Failure(ENOMEM, "cannot read", path);
    }
    return result;
}

FileResult<std::string> FileUtility::ReadText(const fs::path& path) {
    auto bytes = ReadBytes(path);
    FileResult<std::string> result;
    result.status = std::move(bytes.status);
    if (!result.Ok()) return result;
    std::size_t skip = 0;
    // EF BB BF is the UTF-8 byte-order mark; a file holding just those three bytes yields an empty
    // string.
    if (bytes.value.size() >= 3 && bytes.value[0] == 0xEF && bytes.value[1] == 0xBB && bytes.value[2] == 0xBF) skip = 3;
    result.value.assign(reinterpret_cast<const char*>(bytes.value.data()) + skip, bytes.value.size() - skip);
    return result;
}

FileStatus FileUtility::WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
    if (auto parent = EnsureParent(path); !parent) return parent;
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return Failure(errno, "cannot open", path);
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than asked. If 60 of 100 go out, the next round starts at
        // offset 60 and asks for 40.
        ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Failure(errno, "cannot write", path);
        written += static_cast<std::size_t>(n);
    }
    // Delayed allocation errors (a full disk on some file systems) show up at close.
    if (::close(fd.Release()) != 0) return Failure(errno, "cannot write", path);
    return {};
}

FileStatus FileUtility::WriteText(const fs::path& path, std::string_view text) {
    return WriteBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::future<FileStatus> FileUtility::WriteBytesAsync(fs::path path, std::vector<std::uint8_t> bytes,
                                                     std::function<void(const FileStatus&)> done) {
    auto promise = std::make_shared<std::promise<FileStatus>>();
    auto future = promise->get_future();
    // The thread owns everything it touches, so it may outlive the caller.
    std::thread([path = std::move(path), bytes = std::move(bytes), done = std::move(done), promise] {
        FileStatus status = WriteBytes(path, bytes);
        // The callback finishes before the future becomes ready, so a caller who waits on the
        // future knows both are done. It must not throw, because an exception leaving a thread
        // ends the process.
        if (done) done(status);
        promise->set_value(std::move(status));
    }).detach();
    return future;
}

bool FileUtility::FileExists(const fs::path& path) {
    std::error_code ec;
    // Links are followed, and an error such as a forbidden folder reads as false.
    return fs::is_regular_file(path, ec);
}

bool FileUtility::DirectoryExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

FileStatus FileUtility::CreateDirectory(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    return ec ? Failure(ec, "cannot create the folder", path) : FileStatus{};
}

FileStatus FileUtility::DeleteFile(const fs::path& path) {
    // unlink removes a link itself, not its target.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return Failure(errno, "cannot delete", path);
    return {};
}

FileStatus FileUtility::DeleteDirectory(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    return ec ? Failure(ec, "cannot delete the folder", path) : FileStatus{};
}

FileStatus FileUtility::MoveFile(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::exists(from, ec)) return Failure(ENOENT, "cannot move", from);
    // rename would silently replace an existing file, so the destination is tested first.
    if (fs::exists(to, ec)) return Failure(EEXIST, "cannot move onto", to);
    if (auto parent = EnsureParent(to); !parent) return parent;
    // A rename cannot cross file systems; such a move fails and is reported as Other.
    fs::rename(from, to, ec);
    return ec ? Failure(ec, "cannot move", from) : FileStatus{};
}

bool FileUtility::MatchesPattern(std::string_view name, std::string_view pattern) {
    // Iterative wildcard match with backtracking to the last star.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing; its place in the pattern and the place in the
            // name are kept for later tries.
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last star swallows one more character. For "a.b.txt" and "*.txt",
            // the '.' at 1 matches but 'b' is not 't', so matching resumes at 2 with the star
            // covering "a.".
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

FileResult<std::vector<fs::path>> FileUtility::Enumerate(const fs::path& folder, std::string_view pattern,
                                                         bool recursive) {
    FileResult<std::vector<fs::path>> result;
    std::error_code ec;
    auto take = [&](const fs::directory_entry& entry) {
        std::error_code typeEc;
        // Links to files count here, since is_regular_file looks at the target.
        if (entry.is_regular_file(typeEc) && MatchesPattern(entry.path().filename().string(), pattern))
            result.value.push_back(entry.path());
    };
    if (recursive) {
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) take(*it);
    } else {
        fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
        for (; !ec && it != end; it.increment(ec)) take(*it);
    }
    if (ec) {
        // A listing cut short by an error is not returned in part.
        result.value.clear();
        result.status = Failure(ec, "cannot list", folder);
        return result;
    }
    // Directory order is up to the file system; sorting makes the result repeatable.
    std::sort(result.value.begin(), result.value.end());
    return result;
}

FileResult<std::chrono::system_clock::time_point> FileUtility::LastAccessTime(const fs::path& path) {
    FileResult<std::chrono::system_clock::time_point> result;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        result.status = Failure(errno, "cannot inspect", path);
        return result;
    }
    result.value = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(info.st_atim.tv_sec) +
                                                                        std::chrono::nanoseconds(info.st_atim.tv_nsec)));
    return result;
}

FileStatus FileUtility::TouchAccessTime(const fs::path& path) {
    // The markers sit in the nanosecond field, and the seconds beside them are ignored. The first
    // entry is the access time, the second the modification time.
    const struct timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) return Failure(errno, "cannot touch", path);
    return {};
}

}  // namespace Engine
