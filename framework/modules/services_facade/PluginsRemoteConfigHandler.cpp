/*
 * Patches the live configuration from a remote parameter, one stage after another. Initialize
 * waits for the framework's start, OnCoreInitialized then waits for the plug-ins unless they are
 * already up, and Continue applies the patch and listens for newer ones. The stages are linked by
 * subscriptions held as members, so Deinitialize can cut the chain wherever it stands.
 */
#include "framework/modules/services_facade/PluginsRemoteConfigHandler.h"

#include "framework/modules/services_facade/Core.h"
#include "framework/modules/services_facade/PluginsRemoteHandlerConfig.h"
#include "framework/modules/services_facade/ServiceContracts.h"

namespace Lumora::Initialization {

// The callback goes unused: IsAwaitable returns false, so the start does not wait for it.
void PluginsRemoteConfigHandler::Initialize(std::function<void()>) {
    auto config = Core::Config();
    if (!config) return;
    coreDiffKey_ = config->GetConfigNode<PluginsRemoteHandlerConfig>(PluginsRemoteHandlerConfig::ConfigKey)->coreDiffKey;
    if (coreDiffKey_.empty()) return;
    coreInitialized_ = Core::InitializationSucceeded().Subscribe([this] { OnCoreInitialized(); });
}

void PluginsRemoteConfigHandler::OnCoreInitialized() {
    coreInitialized_.Reset();
    auto plugins = Core::GetService<IPluginsService>();
    if (!plugins) return;
    plugins_ = plugins;
    if (plugins->IsInitialized()) {
        Continue();
        return;
    }
    pluginsInitialized_ = plugins->Initialized().Subscribe([this] {
        pluginsInitialized_.Reset();
        Continue();
    });
}

void PluginsRemoteConfigHandler::Continue() {
    ApplyRemotePatch();
    if (auto plugins = plugins_.lock()) newConfig_ = plugins->NewConfigDownloaded().Subscribe([this] { ApplyRemotePatch(); });
}

void PluginsRemoteConfigHandler::ApplyRemotePatch() {
    auto plugins = plugins_.lock();
    auto config = Core::Config();
    auto* tools = Core::ConfigTools();
    if (!plugins || !config || tools == nullptr) return;
    const std::string patch = plugins->GetParameter(coreDiffKey_, "");
    if (!patch.empty()) tools->ApplyPatch(*config, patch, true);
}

void PluginsRemoteConfigHandler::Deinitialize(std::function<void()> callback) {
    // The subscribed lambdas capture this, so they must be dropped before the handler goes.
    coreInitialized_.Reset();
    pluginsInitialized_.Reset();
    newConfig_.Reset();
    if (callback) callback();
}

}  // namespace Lumora::Initialization
