#pragma once
#include <map>
#include <string>
#include <string_view>

#include "framework/modules/foundation/ICoreService.h"

namespace Lumora {

// The publisher's Firebase analytics bridge: one analytics event per call.
class IFirebaseService : public virtual ICoreService {
public:
    virtual void LogEvent(std::string_view name) = 0;
    virtual void LogEvent(std::string_view name, const std::map<std::string, std::string>& parameters) = 0;
};

}  // namespace Lumora
