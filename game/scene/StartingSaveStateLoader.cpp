/*
 * Turns a scene file or scene text into an optional SceneDataFile and passes it through ReadState
 * to Read. Input that does not load and a section that does not read therefore both end as an
 * empty optional.
 */
#include "game/scene/StartingSaveStateLoader.h"

#include "game/scene/SceneDataFile.h"

namespace Game {
namespace {

std::optional<AllSaveDatas> ReadState(const std::optional<SceneDataFile>& scene) {
    return scene ? StartingSaveStateLoader::Read(*scene) : std::nullopt;
}

}  // namespace

std::optional<AllSaveDatas> StartingSaveStateLoader::LoadFromFile(const std::filesystem::path& sceneFile) {
    return ReadState(SceneDataFile::Load(sceneFile));
}

std::optional<AllSaveDatas> StartingSaveStateLoader::LoadFromSceneText(std::string_view sceneText) {
    return ReadState(SceneDataFile::FromText(sceneText));
}

std::optional<AllSaveDatas> StartingSaveStateLoader::Read(const SceneDataFile& scene) {
    AllSaveDatas state;
    if (!scene.ReadSection(SectionKey, state)) return std::nullopt;
    return state;
}

}  // namespace Game
