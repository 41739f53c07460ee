#include "game/scene/PackagingStorageSceneBuilder.h"

namespace Game {

void PackagingStorageSceneBuilder::Build(Engine::Scene&, const SceneDataFile&) {}

}  // namespace Game
