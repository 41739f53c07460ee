/*
 * An abstract contract through which callers show, hide, click and destroy an ad, and learn of the
 * outcome through argument-less events.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace Lumora::CrossPromo {

class IAdInfo;

// An ad object a unit controller made for one request.
class IAd {
public:
    virtual ~IAd() = default;
    virtual Engine::SyncEvent<>& Shown() = 0;
    virtual Engine::SyncEvent<>& Hidden() = 0;
    virtual Engine::SyncEvent<>& ShowFailed() = 0;
    virtual Engine::SyncEvent<>& Clicked() = 0;
    // The caller shares ownership, so the record stays valid while held, even after the ad is
    // gone.
    virtual std::shared_ptr<IAdInfo> DisplayedAdInfo() const = 0;
    virtual void Show() = 0;
    virtual void Click() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual void Impress() = 0;
    virtual void AddTrackingParam(const std::string& key, std::optional<std::string> value) = 0;
};

}  // namespace Lumora::CrossPromo
