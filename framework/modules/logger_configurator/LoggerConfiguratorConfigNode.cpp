/*
 * Merges the node's category lists for the logger and turns the configured output class name into
 * something that can create it.
 */
#include "framework/modules/logger_configurator/LoggerConfiguratorConfigNode.h"

#include "framework/modules/foundation/ReflectionUtility.h"

namespace Lumora::FilteredLoggerConfigurator {

const std::vector<FilteredLogger::Config::CategoryConfig>* LoggerConfiguratorConfigNode::Categories() {
    // Runs once even when threads race here; lists changed later do not reach the result, and a
    // category present in two lists appears twice.
    std::call_once(categoriesBuilt_, [this] {
        categories_ = predefinedCategories.categories;
        categories_.insert(categories_.end(), customCategories.begin(), customCategories.end());
        for (const CategoryGroup& group : groupedCategories)
            categories_.insert(categories_.end(), group.categories.begin(), group.categories.end());
    });
    return &categories_;
}

FilteredLogger::Config::OutputProvider LoggerConfiguratorConfigNode::OutputProviderType() const {
    const std::string& name = CurrentBuildFilterSettings().outputType;
    if (types_ != nullptr) {
        if (const Utility::TypeInfo* type = types_->GetTypeIncludingFormerNames(name)) {
            // The factory holds the registry and type pointers, not this node, so the registry
            // must outlive it.
            const Utility::ReflectionUtility* types = types_;
            return {type->fullName,
                    [types, type] { return types->CreateInstance<FilteredLogger::Output::ILoggerOutput>(type); }};
        }
    }
    // An unresolved name is passed on with an empty factory.
    return {name, nullptr};
}

}  // namespace Lumora::FilteredLoggerConfigurator
