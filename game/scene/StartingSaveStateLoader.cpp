#include "game/scene/StartingSaveStateLoader.h"

#include "engine/json/RecordJson.h"
#include "engine/log/Log.h"

#include <fstream>
#include <sstream>
#include <string>

namespace Game {

std::optional<AllSaveDatas> StartingSaveStateLoader::LoadFromFile(const std::filesystem::path& sceneFile) {
    std::ifstream in(sceneFile, std::ios::binary);
    if (!in) {
        Engine::Log::Error("Cannot open scene data " + sceneFile.string());
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadFromSceneText(text.str());
}

std::optional<AllSaveDatas> StartingSaveStateLoader::LoadFromSceneText(std::string_view sceneText) {
    Engine::Json::Tree scene;
    if (auto parsed = Engine::Json::Parse(sceneText, scene); !parsed) {
        Engine::Log::Error("Scene data is not valid JSON: " + parsed.error);
        return std::nullopt;
    }
    const std::string key(SectionKey);
    if (!scene.is_object() || !scene.contains(key)) {
        Engine::Log::Error("Scene data has no " + key + " section");
        return std::nullopt;
    }
    AllSaveDatas state;
    if (auto read = Engine::Json::FromJson(Engine::Json::Dump(scene[key]), state); !read) {
        Engine::Log::Error("Scene section " + key + " does not fit the save state: " + read.error);
        return std::nullopt;
    }
    return state;
}

}  // namespace Game
