/*
 * Links the logger to whichever configuration is currently bound. The loaders share one static
 * holder of the configuration and the node last read; UseConfig changes it and raises configBound,
 * on which each loader runs Reload, reads the node through Load and reports the new and previous
 * answers to its listeners.
 */
#include "framework/modules/logger_configurator/LoggerConfiguratorOutputLoader.h"

#include "framework/modules/foundation/Config.h"

namespace Lumora::FilteredLoggerConfigurator {

namespace {

struct Shared {
    std::shared_ptr<Config::Config> config;
    std::shared_ptr<LoggerConfiguratorConfigNode> node;
    Engine::Event<> configBound;
};

Shared& GetShared() {
    static Shared shared;
    return shared;
}

}  // namespace

LoggerConfiguratorOutputLoader::LoggerConfiguratorOutputLoader() {
    bindSubscription_ = GetShared().configBound.Subscribe([this] { Reload(); });
}

void LoggerConfiguratorOutputLoader::UseConfig(std::shared_ptr<Config::Config> config) {
    Shared& shared = GetShared();
    shared.config = std::move(config);
    if (!shared.config) shared.node.reset();
    shared.configBound.Invoke();
}

std::shared_ptr<LoggerConfiguratorConfigNode> LoggerConfiguratorOutputLoader::LoadedNode() { return GetShared().node; }

bool LoggerConfiguratorOutputLoader::AutogenerateCategories() const {
    const auto& node = GetShared().node;
    return node && node->releaseBuildFilterSettings.autogenerateCategories;
}

FilteredLogger::ILoggerOutputConfigLoader::ConfigPtr LoggerConfiguratorOutputLoader::Load() {
    // Dropped first so that a node from an earlier configuration can no longer report changes
    // through this loader, even when this load finds nothing.
    nodeSubscription_.Reset();
    Shared& shared = GetShared();
    answered_.reset();
    if (!shared.config) return nullptr;
    std::shared_ptr<LoggerConfiguratorConfigNode> node = shared.config->GetConfigNode<LoggerConfiguratorConfigNode>();
    if (!node) return nullptr;
    node->SetTypes(shared.config->Types());
    shared.node = node;
    // The handler is subscribed to the node's own event, so a strong pointer in it could keep the
    // node alive through itself.
    std::weak_ptr<LoggerConfiguratorConfigNode> weak = node;
    nodeSubscription_ = node->UpdatedExternally().Subscribe([this, weak] {
        if (auto updated = weak.lock()) changed_.Invoke(updated, updated);
    });
    answered_ = node;
    return node;
}

void LoggerConfiguratorOutputLoader::Reload() {
    // Load clears answered_, so the earlier answer is saved for the event.
    ConfigPtr previous = answered_;
    ConfigPtr current = Load();
    changed_.Invoke(current, previous);
}

}  // namespace Lumora::FilteredLoggerConfigurator
