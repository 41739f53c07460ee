#pragma once
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::Firebase {

// Push messaging, as far as uninstall tracking needs it. This program ships no
// implementation; services order themselves after it when one exists.
class IFirebaseMessagingService : public virtual ICoreService {
public:
    static constexpr const char* TypeName = "Lumora.Firebase.IFirebaseMessagingService";

    // None until the messaging service got its token.
    virtual std::optional<std::string> PushToken() const = 0;
    virtual Engine::Event<const std::string&>& TokenReceived() = 0;
};

}  // namespace Lumora::Firebase
