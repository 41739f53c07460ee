#pragma once
#include <memory>

#include "engine/core/Subscription.h"
#include "framework/modules/foundation/ILoggerOutputConfigLoader.h"
#include "framework/modules/logger_configurator/LoggerConfiguratorConfigNode.h"

namespace Lumora::Config {
class Config;
}

namespace Lumora::FilteredLoggerConfigurator {

// Reads the logger's node from the framework configuration. The logger is
// built before the configuration exists; the service host binds the one live
// configuration with UseConfig once it has loaded it, and every loader then
// registers that configuration's node in place of what it answered before.
// An external update of the node registers it anew.
class LoggerConfiguratorOutputLoader : public FilteredLogger::ILoggerOutputConfigLoader {
public:
    LoggerConfiguratorOutputLoader();

    // Main thread. Binds the live configuration (null unbinds) and reloads every loader.
    static void UseConfig(std::shared_ptr<Config::Config> config);
    // The node last read by any loader, shared with the service.
    static std::shared_ptr<LoggerConfiguratorConfigNode> LoadedNode();

    Engine::Event<ConfigPtr, ConfigPtr>& LoggerOutputConfigChangedFrom() override { return changed_; }
    bool AutogenerateCategories() const override;
    // Nothing while no configuration is bound.
    ConfigPtr Load() override;

private:
    void Reload();

    Engine::Event<ConfigPtr, ConfigPtr> changed_;
    Engine::Subscription nodeSubscription_;
    Engine::Subscription bindSubscription_;
    ConfigPtr answered_;
};

}  // namespace Lumora::FilteredLoggerConfigurator
