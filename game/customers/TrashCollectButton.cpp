/*
 * Connects a seat's trash stack with the cleaners. Start registers the marker with its seat and
 * switches its own object off. TriggerCollectTrash then either queues a stack that still holds a
 * live piece and ties stack and marker to each other, or destroys an empty stack and clears the
 * seat's record of it.
 */
#include "game/customers/TrashCollectButton.h"

#include "engine/core/World.h"
#include "game/customers/Seat.h"
#include "game/customers/TrashStack.h"
#include "game/kitchen/cleaners/CleanerWorkersManager.h"

#include <algorithm>

namespace Game {

void TrashCollectButton::Start() {
    if (!seat) seat = GetComponentInParent<Seat>();
    if (Seat* owner = seat.Get()) owner->trashCollectButton = this;
    cleanerWorkersManager = CleanerWorkersManager::Instance();
    gameObject().SetActive(false);
}

// Enabling wipes the link, so the object has to be switched on before TriggerCollectTrash, not
// after it.
void TrashCollectButton::OnEnable() { trashStack = nullptr; }

void TrashCollectButton::TriggerCollectTrash() {
    Seat* owner = seat.Get();
    TrashStack* stack = owner ? owner->trashStack.Get() : nullptr;
    if (!stack) return;
    // Entries can be null, so a list of three dead references counts as empty.
    const bool hasPiece = std::any_of(stack->trashInThisStack.begin(), stack->trashInThisStack.end(),
                                      [](const Engine::Ref<Engine::GameObject>& piece) { return bool(piece); });
    if (!hasPiece) {
        // Nobody would come for it and it would block the seat for good.
        owner->trashStack = nullptr;
        owner->trashInThisSeat.clear();
        world().Destroy(stack->gameObject());
        gameObject().SetActive(false);
        return;
    }
    if (!cleanerWorkersManager) cleanerWorkersManager = CleanerWorkersManager::Instance();
    if (CleanerWorkersManager* cleaners = cleanerWorkersManager.Get()) cleaners->trashStacks.emplace_back(*stack);
    trashStack = stack->gameObject();
    stack->trashCollectButton = this;
}

}  // namespace Game
