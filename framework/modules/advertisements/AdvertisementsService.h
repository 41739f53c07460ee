/*
 * Declares the service that connects ad formats, their controllers, selectors and events.
 * Controllers are kept in a list of pairs of result type and controller, which both the lookup and
 * RaiseEvent walk. GetSelector goes from the result type to the configured selector definition,
 * closes it over the format and creates it through the registry. RaiseEvent builds its call list
 * once per event type and reuses it until InitializeService clears the lists.
 */
#pragma once
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "framework/modules/advertisements/AdLog.h"
#include "framework/modules/advertisements/AdvertisementsConfigNode.h"
#include "framework/modules/advertisements/selectors/FirstReadySelector.h"
#include "framework/modules/advertisements_interface/AdTypeNames.h"
#include "framework/modules/advertisements_interface/FullscreenAdHiddenEvent.h"
#include "framework/modules/advertisements_interface/FullscreenAdShownEvent.h"
#include "framework/modules/advertisements_interface/IAdEventHandler.h"
#include "framework/modules/advertisements_interface/IAdvertisementsService.h"
#include "framework/modules/advertisements_interface/ISelector.h"
#include "framework/modules/foundation/CoreService.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements {

// Finds the ad formats, creates and starts one controller per format, hands
// the controllers out by result type, makes the selectors they ask for and
// broadcasts ad events to them. Main thread only.
class AdvertisementsService : public CoreService, public virtual IAdvertisementsService {
public:
    // AdUnitController uses this placement for calls that name none.
    static constexpr const char* DefaultPlacement = "default";
    // The registry attribute carrying a format's unit name ("Rewarded").
    static constexpr const char* AdUnitNameAttribute = "AdUnitNameAttribute";
    // The open definition, with one type parameter. CreateController closes it over a result type
    // to find that format's controller class.
    static constexpr const char* AdUnitControllerDefinition = "Lumora.Advertisements.AdUnitController`1";

    ~AdvertisementsService() override;

    std::shared_ptr<IAdUnitControllerBase> FindController(const std::type_info& resultType) override;
    Engine::Event<const std::shared_ptr<IAdImpressionInfo>&>& AdImpression() override { return adImpression; }
    // Carries true when a fullscreen ad is shown and false when it is hidden.
    Engine::Event<bool>& FullscreenAdShown() override { return fullscreenAdShown; }

    // The selector of format T, made from its configured selector type, else
    // a first-ready one. Throws when the format has no entry or no selector name.
    template <class T>
    std::shared_ptr<ISelector<T>> GetSelector();
    // Broadcasts the event to the controllers that handle it (the list is
    // made at the first raise of its type), then FullscreenAdShown.
    template <class TEvent>
    void RaiseEvent();

    // The ad formats: the registered interfaces deriving from IAdResult, in registration order.
    static std::vector<const Utility::TypeInfo*> GetAdResultTypes(const Utility::ReflectionUtility& types);
    static std::string GetTypeLabel(const Utility::TypeInfo& type) { return AdTypeNames::TypeLabel(type); }

protected:
    void InitializeService() override;
    void DeinitializeService() override;

private:
    // The cached broadcast of one event type.
    struct AdEventDelegate {
        // The single event object of this type. It is reused by later raises, so a handler sees
        // the same instance each time.
        std::shared_ptr<void> event;
        // One call per controller that implements the handler interface, in the order of the
        // controller list.
        std::vector<std::function<void()>> calls;
    };
    using ControllerList = std::vector<std::pair<const Utility::TypeInfo*, std::shared_ptr<IAdUnitControllerBase>>>;

    std::shared_ptr<IAdUnitControllerBase> CreateController(const Utility::TypeInfo& resultType);
    std::shared_ptr<AdvertisementsConfigNode> Node();
    void InvokeFullscreenAdShown(bool shown);

    // Empty until the first start, which is how FindController knows it has to start the service.
    // An engaged but empty list means the service was started and no controller was made.
    std::optional<ControllerList> controllerDict;
    std::shared_ptr<AdvertisementsConfigNode> configNode;
    // Keyed by event type and valid for the current set of controllers only.
    std::map<std::type_index, AdEventDelegate> adEventDelegates;
    Engine::Event<const std::shared_ptr<IAdImpressionInfo>&> adImpression;
    Engine::Event<bool> fullscreenAdShown;
    // Its handler captures this, so it must not outlive the service; DeinitializeService resets
    // it.
    Engine::Subscription quitSubscription;
};

template <class T>
std::shared_ptr<ISelector<T>> AdvertisementsService::GetSelector() {
    // A missing registry or an unregistered format leaves selectorType null and leads to the
    // first-ready fallback.
    const Utility::ReflectionUtility* types = Core::Types();
    const Utility::TypeInfo* resultType = types != nullptr ? types->TypeOf<T>() : nullptr;
    const Utility::TypeInfo* selectorType =
        resultType != nullptr ? Node()->GetSelectorTypeForAdUnit(*resultType) : nullptr;
    if (selectorType == nullptr) {
        AdLog::Error("[Advertisements:{0}] NO SELECTOR TYPE FOUND for {1}.", "GetSelector", AdTypeNames::ClassName(typeid(T)));
    } else {
        // A selector type was found, so types and resultType are not null here. For example, the
        // definition FirstReadySelector`1 and IRewardedAdResult give the closed name under which
        // AdFormatTypes::Close registered that selector.
        const Utility::TypeInfo* closed =
            types->GetType(Utility::ReflectionUtility::ClosedGenericName(*selectorType, {resultType}));
        if (closed != nullptr) {
            // A null instance is not returned; it falls through to the fallback like an
            // unregistered closed type.
            if (auto selector = types->CreateInstance<ISelector<T>>(closed)) return selector;
        }
    }
    AdLog::Info("[{0}:{1}] Failed creating selector instance of '{2}', using '{3}' as fallback.", "AdvertisementsService",
                "GetSelector", selectorType != nullptr ? selectorType->fullName : std::string(),
                Selectors::FirstReadySelector<T>::TypeName);
    return std::make_shared<Selectors::FirstReadySelector<T>>();
}

template <class TEvent>
void AdvertisementsService::RaiseEvent() {
    // An event raised before the service has started caches an empty list. InitializeService
    // clears it, so the next raise finds the new controllers.
    auto it = adEventDelegates.find(std::type_index(typeid(TEvent)));
    if (it == adEventDelegates.end()) {
        AdEventDelegate built;
        auto adEvent = std::make_shared<TEvent>();
        built.event = adEvent;
        if (controllerDict) {
            for (const auto& [type, controller] : *controllerDict) {
                // The cast picks the controllers that handle this event type; the others get no
                // entry.
                auto* handler = dynamic_cast<IAdEventHandler<TEvent>*>(controller.get());
                if (handler == nullptr) continue;
                // The cached call holds the controller weakly, so the list does not extend its
                // life, and a call whose controller is gone does nothing.
                std::weak_ptr<IAdUnitControllerBase> alive = controller;
                built.calls.push_back([alive, handler, adEvent] {
                    if (alive.lock()) handler->OnAdEvent(*adEvent);
                });
            }
        }
        it = adEventDelegates.emplace(std::type_index(typeid(TEvent)), std::move(built)).first;
    }
    // Works on a copy, because a handler may restart the service, and that clears the map this
    // list lives in.
    const std::vector<std::function<void()>> calls = it->second.calls;
    for (const auto& call : calls) call();
    // Decided at compile time and run after the handlers, so controllers learn of the event before
    // outside subscribers do.
    if constexpr (std::is_same_v<TEvent, Events::FullscreenAdShownEvent>) InvokeFullscreenAdShown(true);
    else if constexpr (std::is_same_v<TEvent, Events::FullscreenAdHiddenEvent>) InvokeFullscreenAdShown(false);
}

}  // namespace Lumora::Advertisements
