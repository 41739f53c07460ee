#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Game {

// Steps every walk-in customer: the movers subscribe to customerUpdate, the
// customers to customerLateUpdate; subscribers run in subscription order.
class CustomerUpdater : public Engine::Component {
public:
    static inline Engine::Event<> customerUpdate;
    static inline Engine::Event<> customerLateUpdate;

    void Update() override;
    void LateUpdate() override;
    // The actions, the customers' static events and the shared skin indexes
    // belong to the scene that made them.
    void OnDestroy() override;
};

}  // namespace Game
