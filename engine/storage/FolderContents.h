#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// Empties a folder and keeps the folder itself.
class FolderContents {
public:
    struct Removal {
        // Names relative to the folder, sorted.
        std::vector<std::string> removed;
        std::vector<std::string> kept;
        // The first failure ("" when none); the rest is still removed.
        std::string error;
        bool Ok() const { return error.empty(); }
    };

    // Deletes every file and sub-folder of `folder` except the files in
    // `keep` (absolute paths; a sub-folder holding one of them is kept with it).
    // A missing folder removes nothing and succeeds.
    static Removal RemoveAll(const std::filesystem::path& folder, const std::vector<std::filesystem::path>& keep = {});
};

}  // namespace Engine
