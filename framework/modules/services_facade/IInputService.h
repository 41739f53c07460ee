#pragma once
#include "framework/modules/foundation/ICoreService.h"

namespace Engine {
class EventSystem;
}

namespace Lumora::Input {

// Makes sure one persistent UI event system serves pointer and touch input.
class IInputService : public virtual ICoreService {
public:
    // The event system it set up, or nothing.
    virtual Engine::EventSystem* EventSystem() const = 0;
};

}  // namespace Lumora::Input
