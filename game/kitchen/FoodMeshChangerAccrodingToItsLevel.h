#pragma once
#include "engine/core/BlockRecycler.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshFilter.h"
#include "engine/fx/Renderer.h"
#include "game/core/save/FoodType.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Game {

class AllFoodModelChangerInSceneAccordingToItsLevel;
class FoodProductionManager;

// A dish model whose look follows the research level of its food: one mesh
// and one material per level 0 to 2. It joins the scene-wide list of its type
// once, at its first start, and takes the current level whenever enabled.
class FoodMeshChangerAccrodingToItsLevel : public Engine::Component {
public:
    FoodType foodType = FoodType::Burger;
    // In recycled memory: every dish made copies them.
    Engine::RecycledVector<std::string> meshes;
    Engine::RecycledVector<std::shared_ptr<Engine::Material>> materials;
    Engine::Ref<Engine::Renderer> meshRenderer;
    Engine::Ref<Engine::MeshFilter> meshFilter;
    Engine::Ref<FoodProductionManager> foodProductionManager;
    Engine::Ref<AllFoodModelChangerInSceneAccordingToItsLevel> allFoodModelChangerInSceneAccordingToItsLevel;

    FoodMeshChangerAccrodingToItsLevel() = default;
    FoodMeshChangerAccrodingToItsLevel(const FoodMeshChangerAccrodingToItsLevel&) = default;

    void OnEnable() override;
    void Start() override;

    void AddToList();
    // A level without a mesh or material is reported and the look kept.
    void ChangeFoodMeshWithGivenLevel(std::int32_t level);

private:
    void LookUpMissing();
};

}  // namespace Game
