/*
 * Declares keyed access to string and bool values through shared property objects. Virtual
 * inheritance lets one class implement several service contracts over a single ICoreServiceBase.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/modules/foundation/ICoreService.h"
#include "framework/modules/foundation/SmartProperty.h"

namespace Lumora::Data {

// Keyed under "servicesFacade/servicesConfig/dataServiceType"; a contract only here.
class IDataService : public virtual ICoreService {
public:
    virtual std::shared_ptr<ISmartProperty<std::string>> GetStringProperty(std::string_view key) = 0;
    virtual std::shared_ptr<ISmartProperty<bool>> GetBoolProperty(std::string_view key) = 0;
};

}  // namespace Lumora::Data
