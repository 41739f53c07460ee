/*
 * Flies one load at a time through a chain of tweens, each step started by the completion of the
 * one before: pickup, hanging the pieces, flight, lowering, credit. A count above zero in supplies
 * marks the delivery as under way, and further purchases are added to it instead of starting a
 * second flight. The amount is also reported to the storage room, which stores it so that a load
 * interrupted by closing the game can be credited later. The visible pieces are capped, while the
 * credited count is not.
 */
#include "game/kitchen/packaging/PackagingDrone.h"

#include "engine/log/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweens.h"
#include "game/core/pools/GenericObjectPooling.h"
#include "game/core/save/StoredCount.h"
#include "game/kitchen/packaging/StorageRoomManager.h"

#include <algorithm>

namespace Game {

void PackagingDrone::Start() {
    if (container) containerStartPos = container->localPosition();
    if (claw) clawStartPos = claw->localPosition();
}

void PackagingDrone::GotoPickupSupply(std::int32_t supplyCount) {
    if (supplyCount <= 0) return;
    StorageRoomManager* storage = StorageRoomManager::Instance;
    if (InFlight()) {
        // One drone, one load: what is bought meanwhile rides along.
        const std::int32_t shown = static_cast<std::int32_t>(packagingMaterials.size());
        // The shown count is taken first so that only the difference is hung: 30 pieces in the air
        // plus 20 bought makes 50, capped at 40, so 10 are added. Before the pickup nothing is
        // hung here, because SpawnSupply will hang pieces for the whole sum.
        StoredCount::Increase(supplies, supplyCount);
        if (loaded_) HangPieces(std::min(supplies, Max_Visual_Limit) - shown, true);
        if (storage) storage->SetSupplyInFlight(supplies);
        return;
    }
    supplies = supplyCount;
    if (storage) storage->SetSupplyInFlight(supplies);
    if (!supplyPickupPos) {
        // A missing pickup point skips the first leg only; the load still goes on to the drop and
        // is credited.
        Engine::Log::Error("Packaging drone: no pickup point", name());
        SpawnSupply();
        GoToDropSupply();
        return;
    }
    move_ = Engine::Tweens::DOMove(transform(), supplyPickupPos->position(), ToPickupTime).OnComplete([this] {
        SpawnSupply();
        GoToDropSupply();
    });
}

void PackagingDrone::SpawnSupply() {
    if (supplies <= 0) return;
    loaded_ = true;
    // The pieces stay unparented while the container steps down, so each keeps its own height;
    // parenting them at once would drag the earlier ones along. The delayed call then attaches
    // them with their world positions kept.
    HangPieces(std::min(supplies, Max_Visual_Limit), false);
    // The pieces hang below the drone from here on.
    InvokeRealtime(HangDelay, [this] {
        if (!container) return;
        for (const auto& piece : packagingMaterials)
            if (piece) piece->transform().SetParent(container.Get(), true);
    });
}

void PackagingDrone::HangPieces(std::int32_t count, bool attach) {
    GenericObjectPooling* pools = GenericObjectPooling::instance;
    if (count <= 0 || !container) return;
    if (!pools) {
        Engine::Log::Error("Packaging drone: no pool for the load", name());
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        // The container moves down 0.08 local units before each piece is placed at its position,
        // so a full load of 40 lowers it by 3.2. ResetDrone puts it back; otherwise the next load
        // would start that much lower.
        Engine::Vector3 local = container->localPosition();
        local.y -= PieceDrop;
        container->SetLocalPosition(local);
        Engine::GameObject* piece = pools->GetObject(PoolType::PackagingMaterial);
        if (!piece) return;
        piece->transform().SetPosition(container->position());
        piece->SetActive(true);
        if (attach) piece->transform().SetParent(container.Get(), true);
        packagingMaterials.emplace_back(*piece);
    }
}

void PackagingDrone::GoToDropSupply() {
    if (!supplyDropPos) {
        Engine::Log::Error("Packaging drone: no drop point", name());
        // Without a drop point the load is lowered from where the drone is, so the purchase is
        // still credited.
        DropSupply();
        return;
    }
    move_ = Engine::Tweens::DOMove(transform(), supplyDropPos->position(), FlightTime)
                .SetDelay(FlightDelay)
                .OnComplete([this] { DropSupply(); });
}

void PackagingDrone::DropSupply() {
    auto landed = [this] {
        if (dustEffect) dustEffect->Play();
        if (GenericObjectPooling* pools = GenericObjectPooling::instance)
            for (const auto& piece : packagingMaterials)
                if (piece) pools->ReleseObject(PoolType::PackagingMaterial, *piece);
        packagingMaterials.clear();
        // The count is copied because ResetDrone zeroes supplies. The reset comes before
        // FillSupply, so the drone already counts as free while the room handles the new stock.
        const std::int32_t load = supplies;
        ResetDrone();
        if (StorageRoomManager* storage = StorageRoomManager::Instance) {
            // The in-flight record is cleared before the credit, so the next start can't add the
            // same load a second time.
            storage->SetSupplyInFlight(0);
            storage->FillSupply(load);
        } else {
            Engine::Log::Error("Packaging drone: no storage room; the load stays stored for the next start", name());
        }
    };
    StorageRoomManager* storage = StorageRoomManager::Instance;
    if (!container || !storage) {
        landed();
        return;
    }
    const float drop = storage->StackTopPosition().y - container->position().y;
    // The target works out to the height of the pile's top. The container sits level with the last
    // piece of the first hanging, so that piece comes down onto the pile.
    move_ = Engine::Tweens::DOMoveY(*container, container->position().y + drop, LowerTime).OnComplete(landed);
}

void PackagingDrone::ResetDrone() {
    supplies = 0;
    loaded_ = false;
    if (container) container->SetLocalPosition(containerStartPos);
}

void PackagingDrone::StartSwing() {
    Engine::Tweens::DOLocalMoveY(transform(), 0.5f, 0.2f)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo);
}

}  // namespace Game
