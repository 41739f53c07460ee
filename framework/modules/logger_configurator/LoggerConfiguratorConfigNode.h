#pragma once
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/modules/foundation/FieldAttributes.h"
#include "framework/modules/foundation/ILoggerOutputConfig.h"
#include "framework/modules/foundation/JsonConfigNode.h"
#include "framework/modules/logger_configurator/BuildFilterSettings.h"
#include "framework/modules/logger_configurator/CategoryGroup.h"

namespace Lumora::Utility {
class ReflectionUtility;
}

namespace Lumora::FilteredLoggerConfigurator {

// The logger's settings in the framework configuration, under the key
// "Lumora.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode, Lumora.LoggerConfigurator".
// A device build reads the release settings; the dev and editor settings are carried only.
class LoggerConfiguratorConfigNode : public Config::JsonConfigNode, public FilteredLogger::Config::ILoggerOutputConfig {
public:
    static constexpr std::string_view FullName = "Lumora.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode";
    static constexpr std::string_view ModuleName = "Lumora.LoggerConfigurator";
    static constexpr std::string_view DefaultNodeFileName = "Logger Config Node";

    BuildFilterSettings releaseBuildFilterSettings{static_cast<FilteredLogger::Severity>(6), false};
    BuildFilterSettings devBuildFilterSettings;
    BuildFilterSettings editorFilterSettings;
    CategoryGroup predefinedCategories{"Predefined Categories", true};
    std::vector<FilteredLogger::Config::CategoryConfig> customCategories;
    std::vector<CategoryGroup> groupedCategories;

    LoggerConfiguratorConfigNode() { OnDeserialization(); }
    LoggerConfiguratorConfigNode(const LoggerConfiguratorConfigNode&) = delete;
    LoggerConfiguratorConfigNode& operator=(const LoggerConfiguratorConfigNode&) = delete;

    const BuildFilterSettings& CurrentBuildFilterSettings() const { return releaseBuildFilterSettings; }

    // Resolves the output class by name, former names included.
    void SetTypes(const Utility::ReflectionUtility* types) { types_ = types; }

    // The union of the predefined, custom and grouped categories, built on
    // first read and kept for the life of the node.
    const std::vector<FilteredLogger::Config::CategoryConfig>* Categories() override;
    // Any thread may ask: the value is published when the node is read or patched.
    FilteredLogger::Severity TypeFilter() const override { return typeFilter_.load(std::memory_order_relaxed); }
    FilteredLogger::Config::OutputProvider OutputProviderType() const override;
    bool DisableBuiltInOutput() const override { return true; }

    void OnDeserialization() { Publish(); }
    void OnContentExternallyUpdated() override { Publish(); }

    ENGINE_FIELDS(LoggerConfiguratorConfigNode, releaseBuildFilterSettings, devBuildFilterSettings,
                  editorFilterSettings, predefinedCategories, customCategories, groupedCategories)

private:
    void Publish() { typeFilter_.store(CurrentBuildFilterSettings().typeFilter, std::memory_order_relaxed); }

    std::atomic<FilteredLogger::Severity> typeFilter_{FilteredLogger::Severity::None};
    std::once_flag categoriesBuilt_;
    std::vector<FilteredLogger::Config::CategoryConfig> categories_;
    const Utility::ReflectionUtility* types_ = nullptr;
};

// The node's former name.
class LoggerOutputConfig : public LoggerConfiguratorConfigNode {
public:
    LUMORA_FIELDS_BASE(LoggerOutputConfig, LoggerConfiguratorConfigNode)
};

}  // namespace Lumora::FilteredLoggerConfigurator
