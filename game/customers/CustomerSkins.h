#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/fx/Outline.h"

#include <vector>

namespace Game {

// Picks each customer's model, the genders' models taken in turn.
class CustomerSkins : public Engine::Component {
public:
    static constexpr float FatBlendWeight = 100.0f;

    // Keep the model placed in the template and pick none.
    bool FTUECustomer = false;
    Engine::RecycledVector<Engine::Ref<Engine::GameObject>> malePrefabs;
    Engine::RecycledVector<Engine::Ref<Engine::GameObject>> femalePrefabs;
    static inline std::size_t maleClothMaterialIndex = 0;
    static inline std::size_t femaleClothMaterialIndex = 0;
    Engine::Ref<Engine::GameObject> SpawndCustomer;
    Engine::Ref<Engine::Outline> vipOutlinable;

    void Awake() override { SpawnRandomSkin(); }
    void SpawnRandomSkin();
    // The shared indexes belong to the scene that made them.
    static void ResetIndexes() {
        maleClothMaterialIndex = 0;
        femaleClothMaterialIndex = 0;
    }
};

}  // namespace Game
