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
    void SetInitialized(bool value) { isInitialized_ = value; }

private:
    bool isInitialized_ = false;
};

}  // namespace Lumora
