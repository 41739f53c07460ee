/*
 * Declares a service whose start and stop finish inside the call: both hooks run their callback at
 * once, start reporting success, since the logger's node is read by the output loaders instead.
 */
#pragma once
#include "framework/modules/foundation/AsyncCoreService.h"
#include "framework/modules/logger_configurator/ILoggerConfiguratorService.h"

namespace Lumora::FilteredLoggerConfigurator {

class LoggerConfiguratorService : public AsyncCoreService, public virtual Logging::ILoggerConfiguratorService {
public:
    std::shared_ptr<LoggerConfiguratorConfigNode> LoggerOutputConfig() const override;

protected:
    void InitializeService(std::function<void(bool)> callback) override { callback(true); }
    void DeinitializeService(std::function<void()> callback) override { callback(); }
};

}  // namespace Lumora::FilteredLoggerConfigurator
