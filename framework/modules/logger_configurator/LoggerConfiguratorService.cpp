/*
 * Hands out the node held in the output loaders' shared state, so the service itself stores
 * nothing and loads nothing.
 */
#include "framework/modules/logger_configurator/LoggerConfiguratorService.h"

#include "framework/modules/logger_configurator/LoggerConfiguratorOutputLoader.h"

namespace Lumora::FilteredLoggerConfigurator {

std::shared_ptr<LoggerConfiguratorConfigNode> LoggerConfiguratorService::LoggerOutputConfig() const {
    return LoggerConfiguratorOutputLoader::LoadedNode();
}

}  // namespace Lumora::FilteredLoggerConfigurator
