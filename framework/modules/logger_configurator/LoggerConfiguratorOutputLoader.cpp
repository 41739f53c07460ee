#include "framework/modules/logger_configurator/LoggerConfiguratorOutputLoader.h"

#include <mutex>

#include "framework/modules/foundation/Config.h"

namespace Lumora::FilteredLoggerConfigurator {

namespace {

// The bound configuration and its node; the logger may first be built on any
// thread, so they are read under the lock.
struct Shared {
    std::mutex mutex;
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
    {
        std::lock_guard lock(shared.mutex);
        shared.config = std::move(config);
        if (!shared.config) shared.node.reset();
    }
    shared.configBound.Invoke();
}

std::shared_ptr<LoggerConfiguratorConfigNode> LoggerConfiguratorOutputLoader::LoadedNode() {
    Shared& shared = GetShared();
    std::lock_guard lock(shared.mutex);
    return shared.node;
}

bool LoggerConfiguratorOutputLoader::AutogenerateCategories() const {
    const auto node = LoadedNode();
    return node && node->releaseBuildFilterSettings.autogenerateCategories;
}

FilteredLogger::ILoggerOutputConfigLoader::ConfigPtr LoggerConfiguratorOutputLoader::Load() {
    nodeSubscription_.Reset();
    Shared& shared = GetShared();
    answered_.reset();
    std::shared_ptr<Config::Config> config;
    {
        std::lock_guard lock(shared.mutex);
        config = shared.config;
    }
    if (!config) return nullptr;
    std::shared_ptr<LoggerConfiguratorConfigNode> node = config->GetConfigNode<LoggerConfiguratorConfigNode>();
    if (!node) return nullptr;
    node->SetTypes(config->Types());
    {
        std::lock_guard lock(shared.mutex);
        shared.node = node;
    }
    std::weak_ptr<LoggerConfiguratorConfigNode> weak = node;
    nodeSubscription_ = node->UpdatedExternally().Subscribe([this, weak] {
        if (auto updated = weak.lock()) changed_.Invoke(updated, updated);
    });
    answered_ = node;
    return node;
}

void LoggerConfiguratorOutputLoader::Reload() {
    ConfigPtr previous = answered_;
    ConfigPtr current = Load();
    changed_.Invoke(current, previous);
}

}  // namespace Lumora::FilteredLoggerConfigurator
