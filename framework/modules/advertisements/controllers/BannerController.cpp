/*
 * Keeps a banner on screen and replaces it at a fixed interval. ShowInternal starts a SwapTimer
 * loop; each round selects a provider, shows it and hides the others, then waits refreshTime.
 * Unlike the base version, selection happens anew in every round, not in a separate preparation.
 * Two flags decide about pausing: one remembers that a banner is wanted, the other that a
 * fullscreen ad covers the screen, so the banner can return once that ad is gone. Hiding,
 * destroying and shutting down all stop the loop through its cancellation source.
 */
#include "framework/modules/advertisements/controllers/BannerController.h"

#include "engine/log/Log.h"
#include "framework/modules/advertisements_interface/IDestroyableAdProvider.h"
#include "framework/modules/advertisements_interface/IHideableAdProvider.h"
#include "framework/modules/engine_host/IEngineHostService.h"

namespace Lumora::Advertisements::Banners {

namespace {
constexpr const char* BannerSwapTimer = "SwapTimer";
constexpr std::int32_t BannerDefaultRefreshMs = 25000;
}  // namespace

// The host service can be looked up once Core is initialised, so binding happens at once or waits
// for the success event.
BannerController::BannerController() {
    if (Core::IsInitialized()) BindToHost();
    else coreInitialized = Core::InitializationSucceeded().Subscribe([this] { BindToHost(); });
    coreDeinitialized = Core::Deinitialized().Subscribe([this] { CancelAndUnsubscribe(); });
    auto config = Core::Config();
    auto node = config ? config->GetConfigNode<AdvertisementsConfigNode>(AdvertisementsConfigNode::ConfigKey)
                       : std::make_shared<AdvertisementsConfigNode>();
    refreshTime = node->bannerRefreshTimeMs;
    // SwapTimer loops with this delay between rounds, so zero or a negative value would leave no
    // real pause between banners. A configured 0 becomes 25000, while 1 is accepted as it stands.
    if (refreshTime < 1) {
        AdLog::Error("{0} bannerRefreshTimeMs {1} cannot be waited for, using {2} ms.", LogPreamble, refreshTime,
                     BannerDefaultRefreshMs);
        refreshTime = BannerDefaultRefreshMs;
    }
    destroyBannersOnFocusLost = node->destroyBannersOnFocusLost;
}

// The subscribed lambdas capture a raw this, so the subscriptions are dropped before the members
// go.
BannerController::~BannerController() {
    CancelAndUnsubscribe();
    coreInitialized = {};
    coreDeinitialized = {};
}

void BannerController::BindToHost() {
    auto host = Core::GetService<Host::IEngineHostService>();
    if (!host) return;
    hostQuit = host->ApplicationQuit().Subscribe([this] { CancelAndUnsubscribe(); });
    if (destroyBannersOnFocusLost)
        hostFocus = host->ApplicationFocus().Subscribe([this](bool focused) { OnApplicationFocus(focused); });
}

// Reached from application quit, from Core's de-initialisation and from the destructor, so it has
// to tolerate being called more than once.
void BannerController::CancelAndUnsubscribe() {
    hostQuit = {};
    hostFocus = {};
    CancelLoop();
}

// Clearing the pointer makes a second call do nothing. The running loop has its own token and
// still sees the cancellation.
void BannerController::CancelLoop() {
    if (cts) cts->Cancel();
    cts = nullptr;
}

void BannerController::ShowInternal(const std::string& placement) {
    // Set before the fullscreen check on purpose: a banner requested during a fullscreen ad is not
    // shown now, but the hidden event finds this flag and shows it then.
    wasBannerShown = true;
    if (isFullscrenAdShown) {
        Log::Info("[Advertisements:BannerController:ShowInternal] Not showing banner because isFullscreenAdShown is true");
        return;
    }
    // The previous loop is cancelled before a new one starts; otherwise both would go on swapping
    // banners against each other.
    CancelLoop();
    cts = std::make_shared<Engine::CancellationTokenSource>();
    SwapTimer(placement, cts->Token()).Forget();
}

// Takes the token by value, so a loop stays tied to the source it was started with even after cts
// has been replaced. With a delay of 25000 ms and a cancellation after 5000, the loop wakes 20000
// ms later, sees it and ends; until then it also keeps the controller alive through self.
Engine::Task<void> BannerController::SwapTimer(std::string placement, Engine::CancellationToken token) {
    auto self = weak_from_this().lock();
    for (;;) {
        if (token.IsCancellationRequested()) {
            AdLog::Info("{0} {1} Swap timer cancelled", LogPreamble, BannerSwapTimer);
            co_return;
        }
        std::string failure;
        try {
            AdLog::Info("{0} {1} Calling {2}", LogPreamble, BannerSwapTimer, "ShowBannerAsync");
            co_await ShowBannerAsync(placement, token);
            StateChangedHandler(AdState::Finished);
        } catch (const std::exception& error) {
            // A failing round does not end the loop: the error is logged, the usual delay follows
            // and the next round selects again.
            failure = error.what();
        }
        if (!failure.empty())
            AdLog::Error("{0} Exception while performing {1} in {2}: {3}", LogPreamble, "ShowInternal", BannerSwapTimer,
                         failure);
        AdLog::Info("{0} {1} Starting delay of {2} ms", LogPreamble, BannerSwapTimer, refreshTime);
        // Not cut short: a cancellation is seen at the top of the next round.
        co_await Engine::Delay(refreshTime);
    }
}

Engine::Task<void> BannerController::ShowBannerAsync(std::string placement, Engine::CancellationToken token) {
    auto self = weak_from_this().lock();
    if (!currentSelector) {
        AdLog::Info("[{0}:{1}] Current selector is nul ", Advertisements, "ShowBannerAsync");
        co_return;
    }
    ProviderPtr provider = co_await currentSelector->SelectProvider(providers, placement, false, token);
    const std::string selectorName = AdTypeNames::ClassNameOf(*currentSelector);
    if (!provider) {
        AdLog::Info("[{0}:{1}] Current provider is null (returned from selector {2}), cannot show.", Advertisements,
                    "ShowBannerAsync", selectorName);
        co_return;
    }
    const std::string providerName = AdTypeNames::ClassNameOf(*provider);
    AdLog::Info("[{0}:{1}] Selector {2} returned {3}", Advertisements, "ShowBannerAsync", selectorName, providerName);
    // The controller hears the provider it shows (and only that one).
    if (provider != currentProvider) {
        if (currentProvider) UnsubscribeFrom(currentProvider);
        SubscribeTo(provider);
    }
    SetCurrentProvider(provider);
    AdLog::Info("[{0}:{1}] Calling Show() using provider '{2}'.", Advertisements, "ShowBannerAsync", providerName);
    try {
        // The new banner is shown before the others are hidden, so there is no gap between them.
        // If Show throws, HideExcluding is skipped and the earlier banner stays up.
        provider->Show(placement);
        HideExcluding(provider);
    } catch (const std::exception& error) {
        AdLog::Error("[{0}:{1}:{2}] Exception while showing {3}.", Advertisements, ClassName(), "ShowInternal",
                     error.what());
    }
}

// Passing null excludes nothing, which is how HideAll reaches the whole list.
void BannerController::HideExcluding(const ProviderPtr& toExclude) {
    for (const ProviderPtr& provider : providers)
        if (provider != toExclude) HideLogged(provider);
}

// Hiding is optional for a provider: one without the hideable interface is passed over. Exceptions
// stop here, so the remaining providers still get their turn.
void BannerController::HideLogged(const ProviderPtr& provider) {
    auto* hideable = provider ? dynamic_cast<IHideableAdProvider*>(provider.get()) : nullptr;
    if (hideable == nullptr) return;
    try {
        hideable->Hide();
    } catch (const std::exception& error) {
        AdLog::Error("[{0}] Exception while hiding {1}: {2}", LogPreamble, AdTypeNames::ClassNameOf(*provider),
                     error.what());
    }
}

void BannerController::HideAll() {
    HideExcluding(nullptr);
    // The base Deinitialize empties the list but leaves currentProvider set, so it is hidden
    // separately. While it is still in the list, it gets Hide twice.
    HideLogged(currentProvider);
    CancelLoop();
}

void BannerController::Hide() {
    // During a fullscreen ad the flag is left alone, because the hide then comes from the ad and
    // the banner should return afterwards.
    if (!isFullscrenAdShown) wasBannerShown = false;
    HideAll();
}

// Calls only providers that offer the destroyable interface, each in its own try so one failure
// does not spare the rest. The loop is stopped as well, or its next round would bring up a new
// banner.
void BannerController::Destroy() {
    for (const ProviderPtr& provider : providers) {
        auto* destroyable = dynamic_cast<IDestroyableAdProvider*>(provider.get());
        if (destroyable == nullptr) continue;
        try {
            destroyable->Destroy();
        } catch (const std::exception& error) {
            AdLog::Error("[{0}] Exception while destroying {1}: {2}", LogPreamble, AdTypeNames::ClassNameOf(*provider),
                         error.what());
        }
    }
    CancelLoop();
}

void BannerController::OnAdEvent(const Events::FullscreenAdShownEvent&) {
    // Must come before Hide, which would otherwise clear wasBannerShown and lose the banner for
    // good.
    isFullscrenAdShown = true;
    Hide();
}

void BannerController::OnAdEvent(const Events::FullscreenAdHiddenEvent&) {
    // Cleared first, since ShowInternal refuses to show while it is set.
    isFullscrenAdShown = false;
    if (wasBannerShown) ShowInternal(currentPlacement);
}

// Regaining focus restarts the loop only if a banner was wanted. Losing it goes through HideAll
// rather than Hide, which leaves wasBannerShown untouched for the return.
void BannerController::OnApplicationFocus(bool isFocused) {
    if (currentProvider)
        Engine::Log::Info(std::string("[!!!] Focus ") + (isFocused ? "True" : "False") + ", states == " +
                          std::string(ToString(currentProvider->State())) + " ");
    if (isFocused) {
        if (!wasBannerShown) return;
        Engine::Log::Info("[Advertisements:BannerController] Showing banner again");
        ShowInternal(currentPlacement);
        return;
    }
    // Like a fullscreen ad: the banner goes away and comes back with the focus.
    HideAll();
}

}  // namespace Lumora::Advertisements::Banners
