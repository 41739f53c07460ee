/*
 * Creates a uniquely named folder by giving mkdtemp a path template in the system's temporary
 * folder.
 */
#include "engine/testing/TemporaryFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Engine::Testing {

std::filesystem::path MakeTemporaryFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder for " + pattern);
    return pattern;
}

}  // namespace Engine::Testing
