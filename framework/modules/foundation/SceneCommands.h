/*
 * Static functions that turn one call with plain arguments into one call on the log, a data
 * service or a localization service. They keep no state of their own. The data commands look a
 * property up by the key in their parameter, then assign the value that the same parameter
 * carries.
 */
#pragma once
#include <string_view>

#include "framework/modules/foundation/EventParameterComponent.h"
#include "framework/modules/foundation/IDataService.h"
#include "framework/modules/foundation/ILocalizationService.h"
#include "framework/modules/foundation/Log.h"

namespace Lumora {

// Commands that callback lists bound in a scene may call. The service
// arguments are the service host's services (null when absent: nothing happens).
struct LogEvents {
    static void Info(std::string_view message) { Log::Info(message); }
    static void Warning(std::string_view message) { Log::Warning(message); }
    static void Error(std::string_view message) { Log::Error(message); }
};

struct DataCommands {
    static void SetStringProperty(Data::IDataService* service, const SetStringPropertyParam& param) {
        if (service == nullptr) return;
        // When the service gives back no property for the key, the value is dropped without a log
        // message.
        if (auto property = service->GetStringProperty(param.propertyKey)) property->SetValue(param.propertyValue);
    }
    static void SetBoolProperty(Data::IDataService* service, const SetBoolPropertyParam& param) {
        if (service == nullptr) return;
        if (auto property = service->GetBoolProperty(param.propertyKey)) property->SetValue(param.propertyValue);
    }
};

struct LocalizationCommands {
    static void SetActiveLanguage(Localization::ILocalizationService* service, std::string_view language) {
        if (service != nullptr) service->SetActiveLanguage(language);
    }
    // Unpacks the parameter for the overload above, which holds the null check for both.
    static void SetActiveLanguage(Localization::ILocalizationService* service, const LanguageParam& param) {
        SetActiveLanguage(service, param.language);
    }
};

struct LocaleCommands {
    static void SetActiveLanguage(Localization::ILocalizationService* service, std::string_view language) {
        // Logged before the service is checked for null, so a call without a service still warns.
        Log::Warning("LocaleCommands is obsolete and will be removed in the future. Use LocalizationCommands instead.");
        LocalizationCommands::SetActiveLanguage(service, language);
    }
};

}  // namespace Lumora
