#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/foundation/CategoryConfig.h"
#include "framework/modules/foundation/ILoggerOutput.h"
#include "framework/modules/foundation/Severity.h"

namespace Lumora::FilteredLogger::Config {

// The class of output a configuration asks for: its full name (configurations
// naming the same class share one output object) and how to make one.
struct OutputProvider {
    std::string typeName;
    std::function<std::shared_ptr<Output::ILoggerOutput>()> create;

    explicit operator bool() const { return !typeName.empty() && static_cast<bool>(create); }
};

// The configuration of one output.
class ILoggerOutputConfig {
public:
    virtual ~ILoggerOutputConfig() = default;
    // Absent (null) when the output filters by type only.
    virtual const std::vector<CategoryConfig>* Categories() = 0;
    // Read at every filter decision, from any thread.
    virtual Severity TypeFilter() const = 0;
    virtual OutputProvider OutputProviderType() const = 0;
    virtual bool DisableBuiltInOutput() const = 0;
};

}  // namespace Lumora::FilteredLogger::Config
