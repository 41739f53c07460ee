/*
 * Resolves the remote-config implementation through the type registry on first request and hands
 * the same shared instance to later callers. The instance sits in a slot tied to the framework
 * set-up, and the slot's mutex covers both lookup and creation, so two threads asking at once
 * cannot make two.
 */
#include "framework/garnisher/firebase_remote_config/FirebaseRemoteConfigWrapper.h"

#include <mutex>
#include <stdexcept>
#include <typeinfo>

#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Firebase {
namespace {

// Lives as long as the framework's set-up: a fresh world makes a fresh one.
struct FirebaseRemoteConfigSlot {
    std::mutex mutex;
    std::shared_ptr<IFirebaseRemoteConfig> instance;
};

}  // namespace

std::shared_ptr<IFirebaseRemoteConfig> FirebaseRemoteConfigWrapper::FirebaseRemoteConfig() {
    auto& slot = ::Core::SetUpShared<FirebaseRemoteConfigSlot>();
    std::lock_guard lock(slot.mutex);
    if (slot.instance) return slot.instance;
    const Utility::ReflectionUtility* types = ::Core::Types();
    const Utility::TypeInfo* contract = types ? types->TypeOf<IFirebaseRemoteConfig>() : nullptr;
    if (contract != nullptr) {
        const auto found = types->GetInheritingTypes(*contract);
        if (!found.empty()) slot.instance = types->CreateInstance<IFirebaseRemoteConfig>(found.front());
    }
    // A missing registry, contract or implementing type all end here with the slot still empty, so
    // a later call searches again.
    if (!slot.instance) throw std::runtime_error(NoImplementationError);
    const auto& created = *slot.instance;  // typeid of a call's result would be evaluated
    Log::InfoFormat("Created: {0}", Utility::ReflectionUtility::DisplayName(typeid(created), types));
    return slot.instance;
}

}  // namespace Lumora::Firebase
