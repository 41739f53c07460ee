#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "framework/modules/foundation/EngineConsoleOutput.h"
#include "framework/modules/foundation/Severity.h"

namespace Lumora::FilteredLoggerConfigurator {

// What one kind of build logs: the output class (full name), the severities
// and whether categories are generated from the caller.
struct BuildFilterSettings {
    std::string outputType = FilteredLogger::Output::EngineConsoleOutput::FullName;
    FilteredLogger::Severity typeFilter = FilteredLogger::EverySeverity;
    bool autogenerateCategories = true;

    BuildFilterSettings() = default;
    BuildFilterSettings(FilteredLogger::Severity filter, bool autogenerate)
        : typeFilter(filter), autogenerateCategories(autogenerate) {}

    void SetOutputProviderType(std::string fullName) { outputType = std::move(fullName); }

    ENGINE_FIELDS(BuildFilterSettings, outputType, typeFilter, autogenerateCategories)
};

}  // namespace Lumora::FilteredLoggerConfigurator
