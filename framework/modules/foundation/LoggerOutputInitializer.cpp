/*
 * Builds a new list of two output loaders on each call and hands it to the caller, who owns the
 * loaders; the push order is the list's order.
 */
#include "framework/modules/foundation/LoggerOutputInitializer.h"

#include "framework/modules/foundation/BuiltInOutputConfig.h"
#include "framework/modules/logger_configurator/LoggerConfiguratorOutputLoader.h"

namespace Lumora::FilteredLogger {

Logger::Loaders LoggerOutputInitializer::CreateLoaders() {
    Logger::Loaders loaders;
    loaders.push_back(std::make_unique<BuiltInOutputConfigLoader>());
    loaders.push_back(std::make_unique<FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader>());
    return loaders;
}

}  // namespace Lumora::FilteredLogger
