#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Subscription.h"
#include "framework/modules/services_facade/IRemoteConfigHandler.h"

namespace Lumora {
class IPluginsService;
}

namespace Lumora::Initialization {

// The default remote-configuration handler: once the framework has started,
// it reads the patch from the plug-ins' remote configuration and applies it
// permanently, again whenever a new remote configuration arrives. Not awaitable.
class PluginsRemoteConfigHandler : public IRemoteConfigHandler {
public:
    bool IsAwaitable() const override { return false; }
    void Initialize(std::function<void()> configDownloadedCallback) override;
    void Deinitialize(std::function<void()> callback) override;

private:
    void OnCoreInitialized();
    void Continue();
    void ApplyRemotePatch();

    std::string coreDiffKey_;
    std::weak_ptr<IPluginsService> plugins_;
    Engine::Subscription coreInitialized_;
    Engine::Subscription pluginsInitialized_;
    Engine::Subscription newConfig_;
};

}  // namespace Lumora::Initialization
