#pragma once
#include <string>
#include <string_view>

#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::Localization {

// Keyed under "servicesFacade/servicesConfig/localizationServiceType"; this
// program has no implementation (texts then fall back to their raw form).
class ILocalizationService : public virtual ICoreService {
public:
    virtual bool TryGetString(std::string_view key, std::string& value) const = 0;
    virtual void SetActiveLanguage(std::string_view language) = 0;
};

}  // namespace Lumora::Localization
