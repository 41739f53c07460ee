#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/storage/FileUtility.h"

namespace Engine {

// Regular files under a folder and all folders below it whose names match a
// pattern with * and ?, in the order the file system lists them. Symbolic
// links are neither listed nor followed, so nothing outside the folder shows.
class FileListing {
public:
    static FileResult<std::vector<std::filesystem::path>> MatchingFiles(const std::filesystem::path& folder,
                                                                        std::string_view pattern);
};

}  // namespace Engine
