#pragma once
#include "framework/modules/foundation/ICoreServiceBase.h"

namespace Lumora {

// Base of synchronous services: the host calls Initialize once and
// Deinitialize at a framework shutdown; the derived class does its work in
// OnInitialize / OnDeinitialize. A failing start throws (or a service
// overrides IsInitialized); the host reads IsInitialized as the outcome.
class CoreService : public virtual ICoreService {
public:
    bool IsInitialized() const override { return isInitialized_; }
    void Initialize() final;
    void Deinitialize() final;

protected:
    virtual void OnInitialize() {}
    virtual void OnDeinitialize() {}

private:
    bool isInitialized_ = false;
};

}  // namespace Lumora
