#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "framework/modules/advertisements_interface/AdState.h"
#include "framework/modules/advertisements_interface/AdTypeNames.h"
#include "framework/modules/advertisements_interface/IAdState.h"

namespace Lumora::Advertisements {

class AdvertisementsConfigNode;

// The state of every provider, with its state-changed event.
class StateEventBase : public virtual IAdState {
public:
    AdState State() const override { return state; }
    Engine::Event<AdState>& StateChanged() override { return stateChanged; }

protected:
    // The normal path: stores the state and notifies, also for an unchanged
    // state. A subscriber's invalid-operation failure is logged; others pass.
    void SetState(AdState newState);
    // Logs every change, stores it and notifies; subscriber failures pass.
    void SetStateProperty(AdState newState);
    // Stores the state without notifying anyone.
    void SetStateWithoutNotify(AdState newState);

    // The set-up's "AdvertisementsConfigNode", read on first need; null without a configuration.
    static std::shared_ptr<AdvertisementsConfigNode> ConfigNode();

    AdState state = AdState::PreInitialization;

private:
    const std::string& ClassName() const { return className_.Of(*this); }

    Engine::Event<AdState> stateChanged;
    CachedClassName className_;
};

}  // namespace Lumora::Advertisements
