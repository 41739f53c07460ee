/*
 * Gives a customer its model on Awake: a coin flip picks the gender, then an index shared by all
 * customers steps through that gender's prefabs. The outline and body shape are then set from the
 * customer and the model.
 */
#include "game/customers/CustomerSkins.h"

#include "engine/core/World.h"
#include "engine/fx/SkinnedMeshRenderer.h"
#include "game/customers/AnimationDetector.h"
#include "game/customers/Customer.h"

namespace Game {

void CustomerSkins::SpawnRandomSkin() {
    if (FTUECustomer) return;
    const bool female = world().random().Range(0, 2) == 1;
    auto& prefabs = female ? femalePrefabs : malePrefabs;
    std::size_t& index = female ? femaleClothMaterialIndex : maleClothMaterialIndex;
    if (prefabs.empty()) return;
    // The index outlives one component, so it may exceed this list; it then restarts at 0.
    if (index >= prefabs.size()) index = 0;
    const std::size_t chosen = index;
    // Three prefabs are taken as 0, 1, 2, 0. Stepping before the null check keeps an empty entry
    // from blocking later customers.
    index = (index + 1) % prefabs.size();
    if (!prefabs[chosen]) return;

    Engine::GameObject& model = world().Instantiate(*prefabs[chosen], &transform());
    model.transform().SetLocalPosition(Engine::Vector3::zero());
    model.transform().SetLocalRotation(Engine::Quaternion::identity());
    model.SetActive(true);
    model.transform().SetAsFirstSibling();
    SpawndCustomer = model;
    vipOutlinable = model.GetComponentInChildren<Engine::Outline>(true);
    if (vipOutlinable) {
        const Customer* customer = GetComponent<Customer>();
        vipOutlinable->SetEnabled(customer != nullptr && customer->vipCustomer);
    }
    if (const auto* detector = model.GetComponentInChildren<AnimationDetector>(true); detector != nullptr && detector->isFatCustomer) {
        if (auto* mesh = model.GetComponentInChildren<Engine::SkinnedMeshRenderer>(true)) mesh->SetBlendShapeWeight(0, FatBlendWeight);
    }
}

}  // namespace Game
