/*
 * Implements the static facade by finding the running world through Core at each call. Ad calls go
 * to the ads member of that world's OrvexLifecycle, which also holds the no-ads flag, while
 * attribution, consent and tester calls look up their service directly. StartOrvex creates the
 * lifecycle, so before it has run the ad calls do nothing or answer false or null. ShowConsent and
 * ShowWifiSettings instead report a missing service or world by throwing.
 */
#include "framework/garnisher/orvex_facade/Orvex.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "framework/extras/advertising_id/IAdvertisingIdService.h"
#include "framework/garnisher/orvex_facade/OrvexComponent.h"
#include "framework/garnisher/orvex_facade/OrvexLifecycle.h"
#include "framework/modules/advertisements_interface/AdvertisementsServiceExtensions.h"
#include "framework/modules/appsflyer_sdk/IAttributionService.h"
#include "framework/modules/application_metadata/SystemLocaleProvider.h"
#include "framework/modules/consent/IConsentService.h"
#include "framework/modules/foundation/InvalidOperationException.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/NotImplementedException.h"
#include "platform/java/JavaBridge.h"
#include "framework/modules/services_facade/Core.h"
#include "framework/modules/tester_gui_interface/ITesterGUIService.h"

namespace Lumora {
namespace {

// The facade talks to the world whose framework runs.
OrvexLifecycle* OrvexLifecycleOfCore() {
    // The result is null without a running world and also while StartOrvex has not run in it, so
    // callers must test it. Looking up never starts the facade.
    Engine::World* world = ::Core::World();
    return world == nullptr ? nullptr : world->FindSystem<OrvexLifecycle>();
}

// Asks and waits; what goes wrong is told, never thrown at the caller.
Engine::Task<void> OrvexAskAdvertisingIdInReview(std::shared_ptr<Privacy::IConsentService> consent) {
    // The service is a by-value parameter, so the coroutine's frame keeps it alive across the
    // wait.
    try {
        co_await consent->AskForConsentAsync(Privacy::ConsentType::AdvertisingIdentifier);
    } catch (const std::exception& error) {
        Engine::Log::Error("Error while showing popup", error.what());
    }
}

}  // namespace

// The lifecycle system's presence is itself the "started" mark; no separate flag exists.
bool Orvex::IsStarted(const Engine::World& world) { return world.FindSystem<OrvexLifecycle>() != nullptr; }

void Orvex::StartOrvex(Engine::World& world) {
    if (IsStarted(world)) return;
    // Comes before the event: a listener that calls StartOrvex or Instance again then finds the
    // world started and does not create a second object.
    auto& lifecycle = world.GetSystem<OrvexLifecycle>();
    // Listeners run before the object exists and before the stored no-ads flag is read.
    InitializationStartEvent.Invoke();
    Engine::GameObject& object = world.CreateGameObject(ObjectName);
    object.AddComponent<OrvexComponent>();
    world.DontDestroyOnLoad(object);
    // Only a stored 1 turns ads off; a missing preference reads as 0 and leaves them on.
    lifecycle.noAds = world.prefs().GetInt(NoAdsKey, 0) == 1;
    // Joins the framework last, once the object and the flag are in place.
    lifecycle.BindCore();
}

// The flag takes effect at once, and a permanent call also saves 1 for the next StartOrvex to
// read. A later DisableAds(false) does not remove the stored value. Without a started facade
// nothing is set or stored, even for a permanent call.
void Orvex::DisableAds(bool permanent) {
    OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    if (lifecycle == nullptr) return;
    lifecycle->noAds = true;
    if (!permanent) return;
    lifecycle->world().prefs().SetInt(NoAdsKey, 1);
    lifecycle->world().prefs().Save();
}

// Answers false when the facade is not started, so the show calls still need their own null check
// on the controller.
bool Orvex::NoAds() {
    const OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    return lifecycle != nullptr && lifecycle->noAds;
}

bool Orvex::InitializationComplete() { return ::Core::IsInitialized(); }

Engine::Component* Orvex::Instance() {
    Engine::World* world = ::Core::World();
    if (world == nullptr) return nullptr;
    // Returns at once when already started, so repeated calls do not create more objects.
    StartOrvex(*world);
    Engine::GameObject* object = world->Find(ObjectName);
    return object != nullptr ? object->GetComponent<OrvexComponent>() : nullptr;
}

// An empty optional here means there is no attribution service; otherwise the service's own answer
// is returned.
std::optional<Attribution::IAttributionService::ConversionMap> Orvex::ConversionData() {
    auto attribution = ::Core::GetService<Attribution::IAttributionService>();
    if (attribution == nullptr) return std::nullopt;
    return attribution->ConversionData();
}

void Orvex::ShowFPSCounter(float /*x*/, float /*y*/) {
    if (auto tester = ::Core::GetService<TesterGUI::ITesterGUIService>()) tester->ShowFPSCounter();
}

void Orvex::HideFPSCounter() {
    if (auto tester = ::Core::GetService<TesterGUI::ITesterGUIService>()) tester->HideFPSCounter();
}

void Orvex::SetCustomUserId(std::string_view customUserId) {
    if (auto attribution = ::Core::GetService<Attribution::IAttributionService>()) attribution->SetCustomUserId(customUserId);
}

Engine::Task<void> Orvex::ShowConsent() {
    // This local lives in the coroutine frame and holds the service until the ask has ended.
    auto consent = ::Core::GetService<Privacy::IConsentService>();
    if (consent == nullptr) throw InvalidOperationException("Orvex :: ShowConsent :: there is no consent service");
    co_await consent->AskForConsentAsync(Privacy::ConsentType::All);
}

void Orvex::ShowIdfaPopupInReview() {
    auto advertisingId = ::Core::GetService<AdvertisingId::IAdvertisingIdService>();
    // A missing advertising-id service ends the call silently, unlike a missing consent service,
    // which is logged.
    if (advertisingId == nullptr || advertisingId->GetCachedConsentStatus() == Privacy::ConsentStatus::Denied) return;
    auto consent = ::Core::GetService<Privacy::IConsentService>();
    if (consent == nullptr) {
        Engine::Log::Error("Error while showing popup", "there is no consent service");
        return;
    }
    // Nobody awaits the forgotten task, which is why the helper catches and logs the failure
    // itself.
    OrvexAskAdvertisingIdInReview(std::move(consent)).Forget();
}

void Orvex::SetReviewMode(bool) {}

std::string Orvex::GetDeviceRegion() { return Metadata::SystemLocaleProvider::RegionInfo().TwoLetterISORegionName(); }

void Orvex::ShowWifiSettings() {
    Engine::World* world = ::Core::World();
    if (world == nullptr) throw InvalidOperationException("Orvex :: ShowWifiSettings :: the framework does not run");
    auto& bridge = world->GetSystem<Platform::Java::JavaBridge>();
    // The handles release themselves, also when a call throws.
    Platform::Java::JavaObject activity = bridge.CurrentActivity();
    // Starting the intent from an activity needs no new-task flag, which Android asks for when the
    // context is not an activity.
    Platform::Java::JavaObject intent = bridge.New("android.content.Intent", {Platform::Java::JavaValue("android.settings.WIFI_SETTINGS")});
    bridge.Call(activity, "startActivity", {Platform::Java::JavaValue(intent)});
}

// These are declared [[noreturn]], so each body must throw; returning normally would be undefined
// behaviour.
std::string Orvex::GetParameter(std::string_view) { throw NotImplementedException(ConfigExceptionMessage); }
std::string Orvex::GetLocalParameter(std::string_view) { throw NotImplementedException(ConfigExceptionMessage); }
bool Orvex::IsRewardedShowed() { throw NotImplementedException(RewardedShowedMessage); }
void Orvex::ShowMoreGames() { throw NotImplementedException(AdvertisementsMessage); }
void Orvex::TrackNoRewardedVideo(std::string_view) { throw NotImplementedException(); }
std::string Orvex::GetAppId() { throw NotImplementedException(); }

bool Orvex::HasConversionData() {
    auto attribution = ::Core::GetService<Attribution::IAttributionService>();
    // Unspecified is the one status that counts as still waiting, so a failed answer also ends a
    // caller's wait.
    return attribution == nullptr || attribution->ConversionDataStatus() != Attribution::ConversionStatus::Unspecified;
}

bool Orvex::IsRewardedReady(std::string_view placement, bool) {
    OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    // True does not promise a show: with the no-ads flag set, ShowRewarded returns before it
    // reaches the controller.
    return lifecycle != nullptr && lifecycle->ads.IsRewardedReady(std::string(placement));
}

bool Orvex::IsInterstitialReady(std::string_view placement) {
    OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    return lifecycle != nullptr && lifecycle->ads.IsInterstitialReady(std::string(placement));
}

void Orvex::ShowRewarded(std::string_view placement) {
    // The early return raises no event, so a game waiting for a success, cancel or fail event must
    // check NoAds() first.
    if (NoAds()) return;
    if (auto controller = RewardedController()) controller->Show(std::string(placement));
}

void Orvex::ShowInterstitial(std::string_view placement) {
    if (NoAds()) return;
    if (auto controller = InterstitialController()) controller->Show(std::string(placement));
}

void Orvex::ShowBanner() { ShowBanner(DefaultBannerPlacement); }

void Orvex::ShowBanner(std::string_view placement) {
    if (NoAds()) return;
    if (auto controller = BannerController()) controller->Show(std::string(placement));
}

void Orvex::HideBanner() {
    // A banner on screen has to be hidden before DisableAds, as this call does nothing once the
    // flag is set.
    if (NoAds()) return;
    if (auto controller = BannerController()) controller->Hide();
}

void Orvex::StartCachingInterstitial() {
    if (NoAds()) return;
    if (OrvexLifecycle* lifecycle = OrvexLifecycleOfCore()) lifecycle->ads.StartCachingInterstitial();
}

std::shared_ptr<Advertisements::IAdvertisementsService> Orvex::AdService() {
    OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    // Asking may itself do the first look-up and fill the cache in ads; the three controller
    // getters below work the same way.
    return lifecycle != nullptr ? lifecycle->ads.AdService() : nullptr;
}

std::shared_ptr<Advertisements::IInterstitialController> Orvex::InterstitialController() {
    OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    return lifecycle != nullptr ? lifecycle->ads.InterstitialController() : nullptr;
}

std::shared_ptr<Advertisements::IRewardedController> Orvex::RewardedController() {
    OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    return lifecycle != nullptr ? lifecycle->ads.RewardedController() : nullptr;
}

std::shared_ptr<Advertisements::IBannerController> Orvex::BannerController() {
    OrvexLifecycle* lifecycle = OrvexLifecycleOfCore();
    return lifecycle != nullptr ? lifecycle->ads.BannerController() : nullptr;
}

}  // namespace Lumora
