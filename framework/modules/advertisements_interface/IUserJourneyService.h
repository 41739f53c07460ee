#pragma once
#include <string>

#include "framework/modules/foundation/ICoreService.h"

namespace Lumora::Advertisements::UserJourney {

// A user-journey service; the ad service starts after it when one exists.
class IUserJourneyService : public virtual ICoreService {
public:
    virtual std::string UserId() const = 0;
    virtual void ChangeUserId(const std::string& userId) = 0;
};

}  // namespace Lumora::Advertisements::UserJourney
