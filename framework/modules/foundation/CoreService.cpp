#include "framework/modules/foundation/CoreService.h"

#include <typeinfo>

#include "engine/core/Component.h"

#include "framework/modules/foundation/Log.h"

namespace Lumora {

std::string ICoreServiceBase::ServiceTypeName(const std::type_info& type) {
    std::string name = Engine::Detail::DemangleTypeName(type.name());
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) name.replace(at, 2, ".");
    return name;
}

void CoreService::Initialize() {
    if (isInitialized_) {
        Log::WarningFormat("Cannot initialize service of type '{0}'. It's already initialized.",
                           ServiceTypeName(typeid(*this)));
        return;
    }
    initializationFailed_ = false;
    InitializeService();
    isInitialized_ = !initializationFailed_;
}

void CoreService::Deinitialize() {
    if (!isInitialized_) {
        Log::WarningFormat("Cannot deinitialize service of type '{0}'. It is not initialized.",
                           ServiceTypeName(typeid(*this)));
        return;
    }
    DeinitializeService();
    isInitialized_ = false;
}

}  // namespace Lumora
