#pragma once
#include <functional>

#include "framework/modules/foundation/ICoreService.h"

namespace Lumora {

// A counted "activity" mode: on while at least one caller has entered it.
// Omitted arguments: withTransition true, no callback; callbacks get true on success.
class IActivityService : public virtual ICoreService {
public:
    virtual bool IsEntered() const = 0;
    virtual void Enter(bool withTransition, std::function<void(bool)> callback) = 0;
    virtual void Exit(bool withTransition, std::function<void(bool)> callback) = 0;

    void Enter(bool withTransition) { Enter(withTransition, nullptr); }
    void Enter(std::function<void(bool)> callback) { Enter(true, std::move(callback)); }
    void Enter() { Enter(true, nullptr); }
    void Exit(std::function<void(bool)> callback) { Exit(true, std::move(callback)); }
    void Exit(bool withTransition) { Exit(withTransition, nullptr); }
    void Exit() { Exit(true, nullptr); }
};

}  // namespace Lumora
