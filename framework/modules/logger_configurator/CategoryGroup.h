/*
 * Plain settings data whose constructors decide the editing locks: a default group starts with
 * both off, while one given a name starts with that name locked.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "framework/modules/foundation/CategoryConfig.h"

namespace Lumora::FilteredLoggerConfigurator {

// A named set of category filters; the flags guide editing tools only.
struct CategoryGroup {
    bool disableNameChanges = false;
    bool disableCategoriesChanges = false;
    std::string name = "New Group";
    std::vector<FilteredLogger::Config::CategoryConfig> categories;

    CategoryGroup() = default;
    explicit CategoryGroup(std::string groupName) : disableNameChanges(true), name(std::move(groupName)) {}
    // Lets the caller lock the categories as well, as the logger's node does for its predefined
    // group.
    CategoryGroup(std::string groupName, bool disableCategoryChanges)
        : disableNameChanges(true), disableCategoriesChanges(disableCategoryChanges), name(std::move(groupName)) {}

    ENGINE_FIELDS(CategoryGroup, disableNameChanges, disableCategoriesChanges, name, categories)
};

}  // namespace Lumora::FilteredLoggerConfigurator
