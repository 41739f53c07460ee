#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/BlockRecycler.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fx/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavAgent.h"
#include "engine/time/Routine.h"

#include <optional>
#include <vector>

namespace Game {

class CharacterSleepManager;
class CharactersIdleAnimationManager;
class CleanerWorkersManager;
class CustomerQueueManager;
class EconomyManager;
class SaveDatasManager;
class TrashStack;

// One cleaner: waits at its stand near the bin, takes the oldest waiting
// trash stack, picks it up at its seat (which frees the seat and pays a
// tenth of the stack's food cost), walks to the drop place and throws the
// pieces into the bin one by one.
class CleanerWorkerMover : public Engine::Component {
public:
    static constexpr float PollSeconds = 0.7f;
    static constexpr float StandReach = 0.2f;
    static constexpr float ArrivalReach = 0.35f;
    static constexpr float RestTurnSeconds = 0.5f;
    static constexpr float SeatSlideSeconds = 0.15f;
    static constexpr float HandJumpPower = 0.5f;
    static constexpr float HandJumpSeconds = 0.5f;
    static constexpr float DropSlideSeconds = 0.5f;
    static constexpr float ThrowGapSeconds = 0.2f;
    static constexpr float BinJumpPower = 3.0f;
    static constexpr float BinJumpSeconds = 0.55f;
    static constexpr float ShrinkDelaySeconds = 0.6f;
    static constexpr float ShrinkSeconds = 0.2f;
    static constexpr float RewardShare = 0.1f;
    static constexpr float RewardLabelHeight = 1.65f;
    static constexpr const char* RewardLabelPoolTag = "RewardCountText";

    // --- scene values ---
    Engine::Ref<Engine::Transform> dustBin;
    Engine::Ref<Engine::Transform> workerStandPosNearBin;
    Engine::Ref<Engine::Transform> workerTrashDropPos;
    Engine::Ref<CharactersIdleAnimationManager> charactersIdleAnimationManager;
    // --- state ---
    float trashCheckTimeOut = 0.0f;
    Engine::Ref<Engine::NavAgent> navMeshAgent;
    bool detectedTrash = false;
    bool pickedUpTrash = false;
    bool canCheckForReachedDestination = false;
    std::optional<Engine::Vector3> destination;
    Engine::Ref<CleanerWorkersManager> cleanerWorkersManager;
    Engine::Ref<TrashStack> targetTrashStack;
    Engine::Ref<Engine::Animator> animator;
    Engine::Ref<Engine::Transform> trashPositionInHand;
    Engine::Ref<Engine::ParticleSystem> moneyParticleEffect;
    // The seat queue; a taken stack's seat tells it that it is free (Seat::ClearAfterTrashTaken).
    Engine::Ref<CustomerQueueManager> customerQueueManager;
    Engine::Ref<CharacterSleepManager> characterSleepManager;
    Engine::Ref<SaveDatasManager> saveDatasManager;
    Engine::Ref<EconomyManager> economyManager;
    Engine::Ref<Engine::AudioSource> cashRewardSound;
    Engine::Ref<Engine::ParticleSystem> upgradeEffect;
    float extraSpeed = 1.5f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // The pick-up clip's event.
    void PickUpTrash();
    void MoveToDisposeTrash();
    void DisposeTrash();
    void ThrowTrashOneByIntoDustbin();
    void FinishedThrowingTrash();
    void RewardMoney();
    float GetRewardAmount();
    void PlayUpgradeEffect();

    // Walk time t of the speed upgrade, 0.1 s (logged) when it is not positive.
    float WalkTime();

private:
    void Poll();
    void PollWithoutStack();
    void PollWithStack();
    void AdjustSpeed();
    void StayAwake();
    bool ManagerHired() const;
    Engine::Routine ThrowPieces(Engine::RecycledVector<Engine::Ref<Engine::GameObject>> pieces);

    bool lastPieceLanded_ = false;
    bool loggedWalkTime_ = false;
};

}  // namespace Game
