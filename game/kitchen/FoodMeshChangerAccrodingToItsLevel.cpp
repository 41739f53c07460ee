/*
 * Applies to a dish model the mesh and material that match its food's level. Enabling the
 * component fills in missing references, asks the registry for the level and changes the look;
 * starting it adds the model to the list that the scene-wide changer keeps for that food type.
 * Without a registry the model keeps its current look.
 */
#include "game/kitchen/FoodMeshChangerAccrodingToItsLevel.h"

#include "engine/log/Log.h"
#include "game/kitchen/AllFoodModelChangerInSceneAccordingToItsLevel.h"
#include "game/kitchen/FoodProductionManager.h"

#include <string>

namespace Game {

void FoodMeshChangerAccrodingToItsLevel::LookUpMissing() {
    if (!meshRenderer) meshRenderer = GetComponent<Engine::Renderer>();
    if (!meshFilter) meshFilter = GetComponent<Engine::MeshFilter>();
    if (!foodProductionManager) foodProductionManager = FoodProductionManager::Instance();
    if (!allFoodModelChangerInSceneAccordingToItsLevel)
        allFoodModelChangerInSceneAccordingToItsLevel = AllFoodModelChangerInSceneAccordingToItsLevel::Instance();
}

void FoodMeshChangerAccrodingToItsLevel::OnEnable() {
    LookUpMissing();
    if (FoodProductionManager* registry = foodProductionManager.Get())
        ChangeFoodMeshWithGivenLevel(registry->GetCurrentFoodLevelWithFoodType(foodType));
}

void FoodMeshChangerAccrodingToItsLevel::Start() {
    LookUpMissing();
    AddToList();
}

void FoodMeshChangerAccrodingToItsLevel::AddToList() {
    AllFoodModelChangerInSceneAccordingToItsLevel* all = allFoodModelChangerInSceneAccordingToItsLevel.Get();
    if (!all) return;
    // DishList can give null for a food type, and the model then stays unlisted.
    if (auto* list = all->DishList(foodType)) list->emplace_back(this);
}

void FoodMeshChangerAccrodingToItsLevel::ChangeFoodMeshWithGivenLevel(std::int32_t level) {
    if (!meshRenderer || !meshFilter) {
        meshRenderer = GetComponent<Engine::Renderer>();
        meshFilter = GetComponent<Engine::MeshFilter>();
    }
    if (!meshRenderer || !meshFilter) {
        Engine::Log::Warning("Dish model " + name() + " has no renderer or mesh holder");
        return;
    }
    const auto index = static_cast<std::size_t>(level);
    // Both lists are checked before either is used, so mesh and material change together or not at
    // all. With 3 meshes and 2 materials, level 2 leaves the old look in place.
    if (level < 0 || index >= meshes.size() || index >= materials.size()) {
        Engine::Log::Warning("Dish model " + name() + " has no look for level " + std::to_string(level));
        return;
    }
    meshFilter->SetMesh(meshes[index]);
    meshRenderer->SetSharedMaterial(materials[index]);
}

}  // namespace Game
