#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "framework/modules/foundation/ILoggerOutputConfig.h"

namespace Lumora::FilteredLogger {

// Supplies an output configuration to the logger and tells it when that
// configuration is replaced (new, old; either may be null).
class ILoggerOutputConfigLoader {
public:
    using ConfigPtr = std::shared_ptr<Config::ILoggerOutputConfig>;
    virtual ~ILoggerOutputConfigLoader() = default;
    virtual Engine::Event<ConfigPtr, ConfigPtr>& LoggerOutputConfigChangedFrom() = 0;
    virtual bool AutogenerateCategories() const = 0;
    virtual ConfigPtr Load() = 0;
};

}  // namespace Lumora::FilteredLogger
