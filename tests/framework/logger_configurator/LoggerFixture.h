/*
 * Supplies the logger tests with an output that records lines in memory, configurations set by
 * hand and a complete configuration read from JSON. A logger asks a loader for its configuration,
 * gets the output class from that configuration's provider, and the output writes into one shared
 * sink that tests read back. Because the sink outlives a single test, it has to be cleared before
 * each one. For JSON-driven tests the order is to construct ConfiguredLogging, make a logger,
 * bind, and then patch.
 */
#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "framework/modules/foundation/BuiltInOutputConfig.h"
#include "framework/modules/foundation/Config.h"
#include "framework/modules/foundation/FoundationTypes.h"
#include "framework/modules/foundation/Logger.h"
#include "framework/modules/foundation/TypeRegistration.h"
#include "framework/modules/json_serializer/Json.h"
#include "framework/modules/logger_configurator/LoggerConfiguratorOutputLoader.h"
#include "framework/modules/logger_configurator/LoggerConfiguratorTypes.h"

namespace LoggerTesting {

using namespace Lumora::FilteredLogger;

struct Line {
    std::string text;
    Severity severity;
    std::uint32_t priority;
    bool withContext;
};

// Every line written to any CaptureOutput object, in order.
struct Sink {
    // Guards the lines and the counter, since outputs may be written from several threads at once.
    std::mutex mutex;
    std::vector<Line> lines;
    int outputsMade = 0;
    // Returns a copy made under the lock, so a test can walk it while other threads still log.
    std::vector<Line> Lines() {
        std::lock_guard lock(mutex);
        return lines;
    }
    void Clear() {
        std::lock_guard lock(mutex);
        lines.clear();
        outputsMade = 0;
    }
};
inline Sink sink;

class CaptureOutput : public Output::ILoggerOutput {
public:
    static constexpr const char* FullName = "Tests.CaptureOutput";
    CaptureOutput() {
        std::lock_guard lock(sink.mutex);
        ++sink.outputsMade;
    }
    void Log(std::string_view message, std::uint32_t priority, Severity severity, const Output::LogContext&) override {
        std::lock_guard lock(sink.mutex);
        sink.lines.push_back({std::string(message), severity, priority, true});
    }
    void Log(std::string_view message, std::uint32_t priority, Severity severity) override {
        std::lock_guard lock(sink.mutex);
        sink.lines.push_back({std::string(message), severity, priority, false});
    }
};

// A plain output configuration whose settings a test sets directly.
class TestConfig : public Config::ILoggerOutputConfig {
public:
    std::optional<std::vector<Config::CategoryConfig>> categories;
    Severity typeFilter = EverySeverity;
    bool disableBuiltIn = true;
    // Null means that no categories are configured, which differs from an empty list. The pointer
    // leads into this object and is invalid once the optional is reset.
    const std::vector<Config::CategoryConfig>* Categories() override { return categories ? &*categories : nullptr; }
    Severity TypeFilter() const override { return typeFilter; }
    Config::OutputProvider OutputProviderType() const override {
        // The factory makes a new object on each call; sharing one output between configurations
        // is left to the logger, which outputsMade lets a test check.
        return {CaptureOutput::FullName, [] { return std::make_shared<CaptureOutput>(); }};
    }
    bool DisableBuiltInOutput() const override { return disableBuiltIn; }
};

// Answers a fixed configuration.
class FixedLoader : public ILoggerOutputConfigLoader {
public:
    explicit FixedLoader(ConfigPtr config, bool autogenerate = true) : config_(std::move(config)), autogenerate_(autogenerate) {}
    Engine::Event<ConfigPtr, ConfigPtr>& LoggerOutputConfigChangedFrom() override { return changed_; }
    bool AutogenerateCategories() const override { return autogenerate_; }
    ConfigPtr Load() override { return config_; }

private:
    ConfigPtr config_;
    bool autogenerate_;
    // Present because the interface demands it; this class never raises it, as its configuration
    // is fixed.
    Engine::Event<ConfigPtr, ConfigPtr> changed_;
};

// The loaders keep the order of the configurations, which tests rely on when they check which
// output receives a message first.
inline Logger::Loaders LoadersOf(std::vector<Logger::ConfigPtr> configs, bool autogenerate = true) {
    Logger::Loaders loaders;
    for (auto& config : configs) loaders.push_back(std::make_unique<FixedLoader>(std::move(config), autogenerate));
    return loaders;
}

// The type registry and live configuration the configurator loader binds to.
class ConfiguredLogging {
public:
    // The types are registered before the configuration is built, because the configuration
    // receives a pointer to the registry and resolves names such as Tests.CaptureOutput through
    // it.
    explicit ConfiguredLogging(std::string_view json) {
        Lumora::RegisterFoundationTypes(types);
        Lumora::RegisterLoggerConfiguratorTypes(types);
        Lumora::Utility::RegisterType<CaptureOutput>(types, CaptureOutput::FullName, "Tests").Base<Output::ILoggerOutput>();
        config = std::make_shared<Lumora::Config::Config>(
            std::move(*Lumora::Serialization::Json::Json::GetPropertyTreeFromJson(json)), &types);
        sink.Clear();
    }
    // The binding is static and would otherwise carry over into the next test. It is dropped here
    // while the configuration and the registry still exist.
    ~ConfiguredLogging() { Lumora::FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader::UseConfig(nullptr); }

    // A logger as the program builds it: the built-in loader, then the configurator's.
    std::unique_ptr<Logger> MakeLogger() {
        Logger::Loaders loaders;
        loaders.push_back(std::make_unique<BuiltInOutputConfigLoader>());
        loaders.push_back(std::make_unique<Lumora::FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader>());
        return std::make_unique<Logger>(std::move(loaders));
    }
    void Bind() { Lumora::FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader::UseConfig(config); }
    // Merges into the live configuration, so settings absent from the patch keep their values.
    void Patch(std::string_view json) { config->Update(*Lumora::Serialization::Json::Json::GetPropertyTreeFromJson(json)); }

    // Must stay above config: members are destroyed in reverse order, and the configuration holds
    // a pointer to this registry.
    Lumora::Utility::ReflectionUtility types;
    std::shared_ptr<Lumora::Config::Config> config;
};

// Tests splice this key into JSON text between quotes, so it must not contain characters that need
// escaping.
inline constexpr const char* NodeKey =
    "Lumora.FilteredLoggerConfigurator.LoggerConfiguratorConfigNode, Lumora.LoggerConfigurator";

}  // namespace LoggerTesting
