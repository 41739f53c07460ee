/*
 * Fetches a packing table's shared services when the scene starts and answers taps on the table. A
 * tap that passes the interface, drag and tutorial checks raises the panel event with the table's
 * kind and then punches the table's scale. The upgrade effect plays at the table's own effect
 * point, and Start replaces the assigned effect with the one from the global variables container
 * when there is one.
 */
#include "game/kitchen/packing/PackagingWorkerTable.h"

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/GlobalVariablesContainer.h"
#include "game/core/SaveDatasManager.h"
#include "game/core/camera/CameraMover.h"
#include "game/core/effects/PlayEffectAt.h"
#include "game/ftue/FTUEManager.h"
#include "game/kitchen/KitchenTapRule.h"

namespace Game {

void PackagingWorkerTable::Start() {
    if (!saveDatasManager) saveDatasManager = SaveDatasManager::Instance();
    if (!cameraMover) cameraMover = CameraMover::Instance();
    if (!globalVariablesContainer) globalVariablesContainer = GlobalVariablesContainer::Instance();
    if (!pointerOverUIChecker) pointerOverUIChecker = PointerOverUIChecker::Instance();
    if (const GlobalVariablesContainer* globals = globalVariablesContainer.Get()) upgradeEffect = globals->upgradeEffect;
}

void PackagingWorkerTable::OnTap() {
    if (KitchenTapRule::OverInterface() || KitchenTapRule::EndedADrag() || FTUEManager::StepShown()) return;
    // The panel comes with the staff upgrade rows; until then the tap says what it asked for.
    Engine::Log::Info("Packing table: the packing workers panel was asked for; the panel is not built yet", name());
    OnOpenPackagingWorkersPanel.Invoke(tableType);
    if (Engine::Transform* punched = table.Get()) {
        // Stops a punch that is still running, so quick taps don't leave two tweens driving the
        // same scale.
        Engine::Tweens::Kill(*punched);
        Engine::Tweens::DOPunchScale(*punched, {0.25f, 0.25f, 0.25f}, 0.25f, 2, 3.0f);
    }
}

void PackagingWorkerTable::PlayUpgradeEffect() { PlayEffectAt(upgradeEffect.Get(), effectTransform.Get()); }

}  // namespace Game
