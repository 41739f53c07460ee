/*
 * Finds an analytics implementation by reflection and shares it between callers. The slot's mutex
 * covers the search as well as the store, so two threads asking first get the same instance. A
 * failed search stores nothing, and the next call searches again.
 */
#include "framework/garnisher/firebase_sdk/FirebaseWrapper.h"

#include <mutex>
#include <stdexcept>
#include <typeinfo>

#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Firebase {
namespace {

// Lives as long as the framework's set-up: a fresh world makes a fresh one.
struct FirebaseWrapperSlot {
    std::mutex mutex;
    std::shared_ptr<IFirebase> instance;
};

}  // namespace

std::shared_ptr<IFirebase> FirebaseWrapper::Firebase() {
    auto& slot = ::Core::SetUpShared<FirebaseWrapperSlot>();
    // Held while the instance is created, so an implementation's constructor must not call
    // Firebase(): std::mutex is not recursive.
    std::lock_guard lock(slot.mutex);
    if (slot.instance) return slot.instance;
    const Utility::ReflectionUtility* types = ::Core::Types();
    const Utility::TypeInfo* contract = types ? types->TypeOf<IFirebase>() : nullptr;
    if (contract != nullptr) {
        // A type whose creation gives null is passed over; the first real instance ends the
        // search.
        for (const Utility::TypeInfo* type : types->GetInheritingTypes(*contract)) {
            slot.instance = types->CreateInstance<IFirebase>(type);
            if (slot.instance) break;
        }
    }
    if (!slot.instance) throw std::runtime_error(NoImplementationError);
    const auto& created = *slot.instance;  // typeid of a call's result would be evaluated
    Log::InfoFormat("Created: {0}", Utility::ReflectionUtility::DisplayName(typeid(created), types));
    return slot.instance;
}

}  // namespace Lumora::Firebase
