#include "game/scene/SceneDataFile.h"

#include <fstream>
#include <sstream>

namespace Game {

std::optional<SceneDataFile> SceneDataFile::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Engine::Log::Error("Cannot open scene data " + file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return FromText(text.str());
}

std::optional<SceneDataFile> SceneDataFile::FromText(std::string_view text) {
    SceneDataFile data;
    if (auto parsed = Engine::Json::Parse(text, data.tree_); !parsed) {
        Engine::Log::Error("Scene data is not valid JSON: " + parsed.error);
        return std::nullopt;
    }
    return data;
}

}  // namespace Game
