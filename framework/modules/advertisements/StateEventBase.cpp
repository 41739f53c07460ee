/*
 * Stores a provider's state and tells its subscribers. SetState and SetStateProperty write the
 * field before they raise the event, so a subscriber that reads State() sees the new value.
 * SetStateWithoutNotify changes the field alone.
 */
#include "framework/modules/advertisements/StateEventBase.h"

#include <string>

#include "framework/modules/advertisements/AdvertisementsConfigNode.h"
#include "framework/modules/advertisements_interface/AdTypeNames.h"
#include "framework/modules/foundation/InvalidOperationException.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements {

namespace {
// Belongs to the set-up, so providers share one node and a new set-up reads its own.
struct StateEventBaseShared {
    std::shared_ptr<AdvertisementsConfigNode> configNode;
};
}  // namespace

std::shared_ptr<AdvertisementsConfigNode> StateEventBase::ConfigNode() {
    auto& shared = Core::SetUpShared<StateEventBaseShared>();
    // A null node is not final: while there is no configuration, each call looks again.
    if (!shared.configNode) {
        if (auto config = Core::Config())
            shared.configNode = config->GetConfigNode<AdvertisementsConfigNode>(AdvertisementsConfigNode::ConfigKey);
    }
    return shared.configNode;
}


void StateEventBase::SetState(AdState newState) {
    auto node = ConfigNode();
    if (node && node->debugProviderStateChanges) {
        // A repeated state is only reported as such; it is still stored and announced below.
        if (newState == state)
            Log::InfoFormat("[Advertisements:{0}]: warning, state was already {1}", ClassName(), ToString(newState));
        else
            Log::InfoFormat("[Advertisements:{0}]: {1} -> setting state {2} ", ClassName(), "SetState", ToString(newState));
    }
    state = newState;
    // Only InvalidOperationException is held back here. The new state stays stored even when a
    // subscriber throws.
    try {
        stateChanged.Invoke(newState);
    } catch (const InvalidOperationException& error) {
        Log::ErrorFormat("[Advertisements:{0}]: exception captured {1}", ClassName(), error.what());
    }
}

void StateEventBase::SetStateProperty(AdState newState) {
    // Logged before the assignment, because the text needs the old state as well.
    Log::InfoFormat("[{0}] Changing state from {1} to-> <b>{2}</b>", ClassName(), ToString(state), ToString(newState));
    state = newState;
    stateChanged.Invoke(newState);
}

void StateEventBase::SetStateWithoutNotify(AdState newState) {
    const std::string text = "[Advertisements:" + ClassName() + "] : SetState : " + std::string(ToString(newState)) +
                             ": was " + std::string(ToString(state)) + " [silent state change]";
    Log::Info(text);
    state = newState;
}

}  // namespace Lumora::Advertisements
