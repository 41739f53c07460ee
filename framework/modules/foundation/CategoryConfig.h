#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Fields.h"
#include "framework/modules/foundation/Severity.h"

namespace Lumora::FilteredLogger::Config {

// The filter of one log category ("Lumora.Assets", "Lumora.Assets.AssetsService.Load").
struct CategoryConfig {
    std::string category;
    Severity logTypeFilter = EverySeverity;
    std::uint32_t minimumPriority = 0;
    bool readOnlyCategory = false;  // an editing hint; the filter ignores it

    static constexpr Severity EvaluateSeverityFilter(bool info, bool warning, bool error) {
        return static_cast<Severity>((info ? 1 : 0) | (warning ? 2 : 0) | (error ? 4 : 0));
    }
    // The first three switches in the order info, warning, error.
    static Severity EvaluateSeverityFilter(std::span<const bool> switches) {
        if (switches.size() < 3) return Severity::None;
        return EvaluateSeverityFilter(switches[0], switches[1], switches[2]);
    }

    ENGINE_FIELDS(CategoryConfig, category, logTypeFilter, minimumPriority, readOnlyCategory)
};

}  // namespace Lumora::FilteredLogger::Config
