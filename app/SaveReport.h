#pragma once
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
class Prefs;
}

namespace App {

// The runner's word on saving: the data folder checked before play, and the
// final save reported after it.
class SaveReport {
public:
    // Exit status of a run whose final save did not reach the store.
    static constexpr int NotSavedStatus = 3;

    // Why `dataDir` cannot hold the game's files (not a folder, cannot be
    // made, cannot be written), or nothing when it can. Creates the folder.
    static std::optional<std::string> DataDirProblem(const std::filesystem::path& dataDir);

    // After the final save: waits for its commit, prints "saved to PATH" on
    // `out` when it is in the store, else one line with the cause on `err`.
    // Returns the exit status: 0, or NotSavedStatus.
    static int Final(Engine::Prefs& prefs, const std::filesystem::path& store, std::FILE* out, std::FILE* err);
};

}  // namespace App
