/*
 * Tries out the data folder before play by creating it and a file inside it, and after play turns
 * the last flush into one printed line and an exit status.
 */
#include "app/SaveReport.h"

#include "engine/storage/Prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace App {

std::optional<std::string> SaveReport::DataDirProblem(const std::filesystem::path& dataDir) {
    std::error_code ec;
    // Asked first so that a plain file at this path gets its own message; a missing path goes on
    // to be created.
    if (std::filesystem::exists(dataDir, ec) && !std::filesystem::is_directory(dataDir, ec))
        return "--data-dir " + dataDir.string() + " is not a folder";
    std::filesystem::create_directories(dataDir, ec);
    if (ec) return "--data-dir " + dataDir.string() + " cannot be created: " + ec.message();
    // Permission bits do not tell (root, read-only mounts): try to write.
    const auto probe = dataDir / (".write-check-" + std::to_string(::getpid()));
    // O_EXCL refuses a name that already exists, so the probe never opens a file it did not make.
    const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd < 0) return "--data-dir " + dataDir.string() + " cannot be written: " + std::strerror(errno);
    ::close(fd);
    std::filesystem::remove(probe, ec);
    return std::nullopt;
}

int SaveReport::Final(Engine::Prefs& prefs, const std::filesystem::path& store, std::FILE* out, std::FILE* err) {
    // Flushing is not enough: a store that is not persistent also counts as not saved, and may
    // have no problem to name.
    if (prefs.Flush() && prefs.IsPersistent()) {
        std::fprintf(out, "saved to %s\n", store.c_str());
        return 0;
    }
    std::string cause = prefs.SaveProblem();
    if (cause.empty()) cause = "the store is not a file";
    std::fprintf(err, "restaurant: nothing was saved to %s: %s\n", store.c_str(), cause.c_str());
    return NotSavedStatus;
}

}  // namespace App
