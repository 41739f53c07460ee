#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game {

class CleanerWorkersManager;
class Seat;

// A seat's trash marker, a child of the seat: shown while the seat's stack
// waits for a cleaner. It hands the stack to the cleaners' queue.
class TrashCollectButton : public Engine::Component {
public:
    Engine::Ref<Seat> seat;
    Engine::Ref<CleanerWorkersManager> cleanerWorkersManager;
    Engine::Ref<Engine::GameObject> trashStack;

    void Start() override;
    void OnEnable() override;

    // Queues the seat's stack for the cleaners when it holds a piece.
    void TriggerCollectTrash();
};

}  // namespace Game
