/*
 * Declares the shared part of services that may finish starting or stopping after the call
 * returns. Callers use Initialize and Deinitialize and listen to the events, while a derived class
 * supplies only the work itself.
 */
#pragma once
#include <functional>

#include "framework/modules/foundation/IAsyncCoreService.h"
#include "framework/modules/foundation/ICoreService.h"

namespace Lumora {

// A service whose start reports its outcome through a completion callback.
class AsyncCoreService : public virtual ICoreService, public virtual IAsyncCoreService {
public:
    bool IsInitialized() const override { return isInitialized_; }
    void Initialize() override;
    void Deinitialize() override;

    Engine::Event<>& WillInitialize() override { return willInitialize_; }
    Engine::Event<>& InitializationSucceeded() override { return initializationSucceeded_; }
    Engine::Event<>& InitializationFailed() override { return initializationFailed_; }
    Engine::Event<>& WillDeinitialize() override { return willDeinitialize_; }
    Engine::Event<>& Deinitialized() override { return deinitialized_; }

protected:
    // An implementation must run the callback with its outcome; until then the service counts as
    // not initialized and neither outcome event is raised. It may do so before returning.
    virtual void InitializeService(std::function<void(bool)> callback) = 0;
    virtual void DeinitializeService(std::function<void()> callback) = 0;

private:
    // Becomes true only through a successful start callback, not when Initialize is called.
    bool isInitialized_ = false;
    Engine::Event<> willInitialize_;
    Engine::Event<> initializationSucceeded_;
    Engine::Event<> initializationFailed_;
    Engine::Event<> willDeinitialize_;
    Engine::Event<> deinitialized_;
};

}  // namespace Lumora
