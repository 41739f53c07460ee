#pragma once
#include <memory>
#include <string>

#include "framework/modules/foundation/OrderedDictionary.h"

namespace Lumora::CrossPromo {

class IAdInfo;
class IClickTarget;

// The More Games page's controller as its data source and the service see it.
class IMoreGamesController {
public:
    // Product id -> the app's record, in the page's order; the records are shared with the source.
    using AdInfoMap = Utility::OrderedDictionary<std::shared_ptr<IAdInfo>>;

    virtual ~IMoreGamesController() = default;
    virtual void SetMoreGamesData(const std::string& contentUrl, const AdInfoMap& adInfos) = 0;
    virtual void SetClickTarget(std::shared_ptr<IClickTarget> clickTarget) = 0;
};

}  // namespace Lumora::CrossPromo
