#pragma once
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora {

// A service that starts and stops at once. Derived classes put their work in
// InitializeService / DeinitializeService; the public calls guard against a
// second start or a stop of a service that never started.
class CoreService : public virtual ICoreService {
public:
    bool IsInitialized() const override { return isInitialized_; }
    void Initialize() override;
    void Deinitialize() override;

protected:
    virtual void InitializeService() {}
    virtual void DeinitializeService() {}
    // Called by InitializeService when the service cannot work: the start then
    // reports failure instead of success.
    void FailInitialization() { initializationFailed_ = true; }

private:
    bool isInitialized_ = false;
    bool initializationFailed_ = false;
};

}  // namespace Lumora
