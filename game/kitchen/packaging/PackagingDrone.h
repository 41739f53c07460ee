#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <vector>

namespace Game {

// The drone that flies bought packaging material in: to the pickup point,
// where the load is hung below it, to the storage room, and down onto the
// pile, where the stock is credited.
class PackagingDrone : public Engine::Component {
public:
    static constexpr std::int32_t Max_Visual_Limit = 40;
    static constexpr float ToPickupTime = 2.0f;
    static constexpr float PieceDrop = 0.08f;
    static constexpr float HangDelay = 0.1f;
    static constexpr float FlightDelay = 0.5f;
    static constexpr float FlightTime = 3.0f;
    static constexpr float LowerTime = 0.8f;

    Engine::Ref<Engine::Transform> supplyDropPos;
    Engine::Ref<Engine::Transform> supplyPickupPos;
    Engine::Ref<Engine::Transform> claw;
    Engine::Ref<Engine::Transform> container;
    Engine::Vector3 containerStartPos;
    Engine::Vector3 clawStartPos;
    std::int32_t supplies = 0;
    std::vector<Engine::Ref<Engine::GameObject>> packagingMaterials;
    Engine::Ref<Engine::ParticleSystem> dustEffect;

    void Start() override;

    // A load bought while one is under way joins it.
    void GotoPickupSupply(std::int32_t supplyCount);
    void SpawnSupply();
    void GoToDropSupply();
    void DropSupply();
    void ResetDrone();
    void StartSwing();

    // A delivery is under way.
    bool InFlight() const { return supplies > 0; }

private:
    // Pieces joining a load already in the air hang from the container at once.
    void HangPieces(std::int32_t count, bool attach);

    bool loaded_ = false;
    Engine::Tween move_;
};

}  // namespace Game
