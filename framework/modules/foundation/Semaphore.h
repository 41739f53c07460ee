#pragma once
#include <cstdint>

#include "engine/core/Event.h"

namespace Lumora {

// A counting lock: Locked when the count leaves 0, Unlocked when it returns.
class Semaphore {
public:
    std::int32_t Value() const { return value_; }
    bool IsLocked() const { return value_ != 0; }
    bool IsUnlocked() const { return value_ == 0; }

    void Raise();
    // At 0 an error goes through Exceptions::Throw and nothing changes.
    void Release();

    Engine::Event<>& Locked() { return locked_; }
    Engine::Event<>& Unlocked() { return unlocked_; }

private:
    std::int32_t value_ = 0;
    Engine::Event<> locked_;
    Engine::Event<> unlocked_;
};

}  // namespace Lumora
