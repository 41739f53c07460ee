#pragma once
#include <map>
#include <memory>
#include <string>

namespace Lumora::CrossPromo {

class IAdInfo;
class IClickTarget;

// The More Games page's controller as its data source and the service see it.
class IMoreGamesController {
public:
    using AdInfoMap = std::map<std::string, std::shared_ptr<IAdInfo>>;

    virtual ~IMoreGamesController() = default;
    virtual void SetMoreGamesData(const std::string& contentUrl, const AdInfoMap& adInfos) = 0;
    virtual void SetClickTarget(std::shared_ptr<IClickTarget> clickTarget) = 0;
};

}  // namespace Lumora::CrossPromo
