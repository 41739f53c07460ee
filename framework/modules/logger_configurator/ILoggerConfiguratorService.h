#pragma once
#include <memory>

#include "framework/modules/foundation/ICoreService.h"
#include "framework/modules/logger_configurator/LoggerConfiguratorConfigNode.h"

namespace Lumora::Logging {

// Keyed under "servicesFacade/servicesConfig/loggerConfiguratorServiceType".
class ILoggerConfiguratorService : public virtual ICoreService {
public:
    static constexpr const char* TypeKey = "servicesFacade/servicesConfig/loggerConfiguratorServiceType";
    static constexpr const char* DefaultType = "Lumora.FilteredLoggerConfigurator.LoggerConfiguratorService";
    // The node the logger's loader read; null before.
    virtual std::shared_ptr<FilteredLoggerConfigurator::LoggerConfiguratorConfigNode> LoggerOutputConfig() const = 0;
};

// The contract's former name.
class ILoggerConfiguratorModule : public virtual ILoggerConfiguratorService {};

}  // namespace Lumora::Logging
