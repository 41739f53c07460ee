#pragma once
#include "framework/modules/foundation/Logger.h"

namespace Lumora::FilteredLogger {

// The program's output configuration loaders, in order: the built-in console
// loader, then the logger configurator's loader over the framework configuration.
class LoggerOutputInitializer {
public:
    static Logger::Loaders CreateLoaders();
};

}  // namespace Lumora::FilteredLogger
