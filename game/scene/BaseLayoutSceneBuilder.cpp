/*
 * Builds floor and wall objects from scene data and hands them to BuildBaseLayout as two ordered
 * lists. Each piece takes its material from the customization area it names, or a plain one if
 * that area doesn't exist. The CustomizationManager is looked up once during Build, so it must
 * already be in the scene for pieces to get their area's materials.
 */
#include "game/scene/BaseLayoutSceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/core/customization/CustomizationManager.h"
#include "game/core/layout/BuildBaseLayout.h"
#include "game/scene/SceneBuildHelpers.h"
#include "game/scene/SceneDataFile.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {
namespace {

struct LayoutPieceData {
    std::string name;
    // Index into CustomizationManager::customizableAreas; a value outside that list selects the
    // plain material.
    std::int32_t area = 0;
    // A wall piece drawn with the area's second (scalable) wall material.
    bool scalable = false;
    std::vector<float> position;
    std::vector<float> size;
    ENGINE_FIELDS(LayoutPieceData, name, area, scalable, position, size)
};

struct BaseLayoutData {
    std::vector<LayoutPieceData> floors;
    std::vector<LayoutPieceData> walls;
    ENGINE_FIELDS(BaseLayoutData, floors, walls)
};

// Picks the material by area index. With 4 areas, indexes 0 to 3 are valid, while 4 or -1 falls
// through to a new plain material. The scalable flag matters for walls alone, since floor is
// tested first.
std::shared_ptr<Engine::Material> LayoutPieceMaterial(const CustomizationManager* customization,
                                                      const LayoutPieceData& piece, bool floor) {
    const CustomizableArea* area =
        customization != nullptr && piece.area >= 0 &&
                static_cast<std::size_t>(piece.area) < customization->customizableAreas.size()
            ? &customization->customizableAreas[static_cast<std::size_t>(piece.area)]
            : nullptr;
    // This material is created per call, so pieces without an area don't share one, unlike pieces
    // that take an area's material.
    if (area == nullptr) return std::make_shared<Engine::Material>(floor ? "Floor" : "Wall");
    return floor ? area->floorMat : piece.scalable ? area->scalableWall : area->wallMat;
}

std::vector<Engine::Ref<Engine::GameObject>> BuildLayoutPieces(Engine::GameObject& root,
                                                               const std::vector<LayoutPieceData>& pieces, bool floor,
                                                               const CustomizationManager* customization) {
    std::vector<Engine::Ref<Engine::GameObject>> built;
    for (const LayoutPieceData& piece : pieces) {
        Engine::GameObject& object = SceneBuild::Child(root, piece.name, SceneBuild::V(piece.position));
        const Engine::Vector3 size = SceneBuild::V(piece.size, {1.0f, 0.05f, 1.0f});
        object.AddComponent<Engine::Renderer>(std::vector{LayoutPieceMaterial(customization, piece, floor)})
            .SetLocalBounds({0.0f, size.y * 0.5f, 0.0f}, size);
        built.emplace_back(object);
    }
    // Keeps the order of the data, which is the build order.
    return built;
}

}  // namespace

void BaseLayoutSceneBuilder::Build(Engine::Scene& scene, const SceneDataFile& file) {
    BaseLayoutData data;
    if (!file.ReadSection("baseLayout", data)) return;
    const auto* customization = scene.world().FindObjectOfType<CustomizationManager>(true);
    Engine::GameObject& root = scene.CreateGameObject("BaseLayout");
    auto& layout = root.AddComponent<BuildBaseLayout>();
    layout.floors = BuildLayoutPieces(root, data.floors, true, customization);
    layout.walls = BuildLayoutPieces(root, data.walls, false, customization);
}

}  // namespace Game
