#pragma once
#include <memory>
#include <vector>

#include "framework/modules/foundation/EngineConsoleOutput.h"
#include "framework/modules/foundation/ILoggerOutputConfig.h"
#include "framework/modules/foundation/ILoggerOutputConfigLoader.h"

namespace Lumora::FilteredLogger {

// The engine console with every severity, used while no loaded configuration
// disables it. There is no editor here, so it never has categories.
class BuiltInOutputConfig : public Config::ILoggerOutputConfig {
public:
    const std::vector<Config::CategoryConfig>* Categories() override { return nullptr; }
    Severity TypeFilter() const override { return EverySeverity; }
    Config::OutputProvider OutputProviderType() const override {
        return {Output::EngineConsoleOutput::FullName, [] { return std::make_shared<Output::EngineConsoleOutput>(); }};
    }
    bool DisableBuiltInOutput() const override { return false; }
};

// Answers its one built-in configuration; never announces a change.
class BuiltInOutputConfigLoader : public ILoggerOutputConfigLoader {
public:
    Engine::Event<ConfigPtr, ConfigPtr>& LoggerOutputConfigChangedFrom() override { return changed_; }
    bool AutogenerateCategories() const override { return false; }
    ConfigPtr Load() override { return config_; }

private:
    std::shared_ptr<BuiltInOutputConfig> config_ = std::make_shared<BuiltInOutputConfig>();
    Engine::Event<ConfigPtr, ConfigPtr> changed_;
};

}  // namespace Lumora::FilteredLogger
