#pragma once
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "framework/modules/advertisements/AdvertisementsService.h"
#include "framework/modules/advertisements_interface/FullscreenAdHiddenEvent.h"
#include "framework/modules/advertisements_interface/FullscreenAdShownEvent.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements {

// What the interstitial and rewarded controllers share: their own WillShow
// raises the fullscreen-shown event, their own Finished (also of a failed
// show) the fullscreen-hidden one.
class FullscreenAdEvents {
public:
    template <class T>
    static void Bind(Engine::SyncEvent<>& willShow, Engine::SyncEvent<const std::shared_ptr<T>&>& finished) {
        willShow.Add(std::function<void()>([] { Raise<Events::FullscreenAdShownEvent>(); }));
        finished.Add(std::function<void(const std::shared_ptr<T>&)>(
            [](const std::shared_ptr<T>&) { Raise<Events::FullscreenAdHiddenEvent>(); }));
    }

private:
    template <class TEvent>
    static void Raise() {
        if (auto service = Core::GetService<AdvertisementsService>()) service->RaiseEvent<TEvent>();
    }
};

}  // namespace Lumora::Advertisements
