/*
 * Walks a folder tree and collects the regular files whose names match, turning an iteration error
 * into a status.
 */
#include "engine/storage/FileListing.h"

namespace Engine {

namespace fs = std::filesystem;

FileResult<std::vector<fs::path>> FileListing::MatchingFiles(const fs::path& folder, std::string_view pattern) {
    FileResult<std::vector<fs::path>> result;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    // An error sets ec and ends the walk; files found before it stay in the result.
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeEc;
        // The entry itself, not what a link points at.
        const fs::file_status status = it->symlink_status(typeEc);
        // An entry whose type cannot be read is skipped without failing the listing.
        if (typeEc || !fs::is_regular_file(status)) continue;
        if (FileUtility::MatchesPattern(it->path().filename().string(), pattern)) result.value.push_back(it->path());
    }
    if (ec) {
        result.status.error = ec == std::errc::no_such_file_or_directory ? FileError::NotFound : FileError::Other;
        result.status.message = "cannot list " + folder.string() + ": " + ec.message();
    }
    return result;
}

}  // namespace Engine
