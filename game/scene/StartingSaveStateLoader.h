#pragma once
#include "game/core/save/AllSaveDatas.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace Game {

class SceneDataFile;

// Reads the starting state of a new game from the restaurant scene data
// (section "startingSaveState" of data/scenes/restaurant.json).
class StartingSaveStateLoader {
public:
    static constexpr std::string_view SectionKey = "startingSaveState";

    // Empty, with the reason logged, when the file or its section cannot be read.
    static std::optional<AllSaveDatas> LoadFromFile(const std::filesystem::path& sceneFile);
    static std::optional<AllSaveDatas> LoadFromSceneText(std::string_view sceneText);
    static std::optional<AllSaveDatas> Read(const SceneDataFile& scene);
};

}  // namespace Game
