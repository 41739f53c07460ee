#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "framework/modules/foundation/IAsyncCoreService.h"
#include "framework/modules/foundation/ICoreServiceBase.h"

namespace Lumora {

// Base of services that finish starting or stopping later: OnInitialize gets
// a completion to call with the outcome, OnDeinitialize one to call when done.
class AsyncCoreService : public virtual ICoreService, public IAsyncCoreService {
public:
    bool IsInitialized() const override { return isInitialized_; }
    void Initialize() final;
    void Deinitialize() final;

    Engine::Event<>& WillInitialize() override { return willInitialize_; }
    Engine::Event<>& InitializationSucceeded() override { return initializationSucceeded_; }
    Engine::Event<>& InitializationFailed() override { return initializationFailed_; }
    Engine::Event<>& WillDeinitialize() override { return willDeinitialize_; }
    Engine::Event<>& Deinitialized() override { return deinitialized_; }

protected:
    virtual void OnInitialize(std::function<void(bool)> callback) { callback(true); }
    virtual void OnDeinitialize(std::function<void()> callback) { callback(); }

private:
    bool isInitialized_ = false;
    Engine::Event<> willInitialize_;
    Engine::Event<> initializationSucceeded_;
    Engine::Event<> initializationFailed_;
    Engine::Event<> willDeinitialize_;
    Engine::Event<> deinitialized_;
};

}  // namespace Lumora
