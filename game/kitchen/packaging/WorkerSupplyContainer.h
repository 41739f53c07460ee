#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/time/Routine.h"
#include "game/core/pools/PoolType.h"

#include <cstdint>
#include <vector>

namespace Game {

class PackagingWorker;

// The small packaging-material container beside a packing worker's table.
// It holds one piece; each packing uses it, and the container then takes the
// next from the storage room's pile and lets its worker pack again once the
// refill is done.
class WorkerSupplyContainer : public Engine::Component {
public:
    static constexpr std::int32_t Max_Capacity = 1;
    static constexpr std::int32_t Max_Visual_Capacity = 1;
    static constexpr float PieceScale = 0.5f;
    static constexpr float PieceSpacing = 0.03f;
    static constexpr float JumpTime = 0.1f;
    static constexpr float JumpGap = 0.02f;
    static constexpr float ReadyDelay = 3.0f;

    std::int32_t myIndex = 0;
    std::vector<Engine::Ref<Engine::GameObject>> containSupplyList;
    Engine::Ref<PackagingWorker> packagingWorker;
    PoolType poolType = PoolType::PackagingMaterial;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void ReduceSupply();
    void Fill();
    void CheckForSupplyLeft();
    // The count is not used; the container shows its pieces.
    void SpawnSupply(std::int32_t unused);
    // A refill routine is under way.
    bool IsFilling() const { return filling_; }

private:
    Engine::Routine StartFilling();
    void SetCanPack(bool value);

    Engine::Subscription packingStart_;
    bool filling_ = false;
    bool started_ = false;
};

}  // namespace Game
