/*
 * Picks a provider for each ad request from one mediation and one cross-promotion candidate.
 * SelectProvider ranks the pair by counters and settings, starts loading, may wait for remote
 * configuration, then prepares the two in turn through PrepareOrTimeout until one is ready or the
 * cycles run out. OnFinished closes the loop: successful impressions move the counters that the
 * next ranking reads. The settings record is shared with the importer, so its values can change
 * while a selection is suspended.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/BlockRecycler.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tasks/Tasks.h"
#include "framework/garnisher/orvex_selector/OrvexFirebaseConfigurationImporter.h"
#include "framework/garnisher/orvex_selector/OrvexSelectorConfigNode.h"
#include "framework/garnisher/orvex_selector/OrvexSelectorText.h"
#include "framework/modules/advertisements/AdLog.h"
#include "framework/modules/advertisements/AdvertisementsExtensions.h"
#include "framework/modules/advertisements_interface/AdTypeNames.h"
#include "framework/modules/advertisements_interface/ICrossPromoProvider.h"
#include "framework/modules/advertisements_interface/IPlacementCap.h"
#include "framework/modules/advertisements_interface/ISelector.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ReflectionUtility.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::Selectors {

// The mediation and cross-promotion waterfall of format T: which of the two
// is preferred follows the impression counters and the format's settings,
// the other is the fallback, both tried in cycles.
template <class T>
class OrvexSelector : public virtual ISelector<T> {
public:
    using ProviderPtr = typename ISelector<T>::ProviderPtr;
    static constexpr const char* TypeName = "OrvexSelector`1";
    // Tracking parameter under which Tag stores why the cross-promotion ad was chosen.
    static constexpr const char* FillTagKey = "af_sub3";

    OrvexSelector() {
        std::shared_ptr<Config::Config> config = ::Core::Config();
        configNode = config ? config->GetConfigNode<OrvexSelectorConfigNode>(OrvexSelectorConfigNode::ConfigKey) : nullptr;
        // An empty node stands in for a missing one, so later code reads its wait times without a
        // null test.
        if (!configNode) configNode = std::make_shared<OrvexSelectorConfigNode>();
        // Made even when the import is switched off; it then reports that it waits for nothing,
        // and SelectProvider can ask it without a test.
        importer = std::make_unique<OrvexFirebaseConfigurationImporter<T>>();
        if (configNode->importFirebaseConfig) importer->ImportConfig(*configNode);
        logPreamble = "[OrvexSelector";
        if constexpr (std::is_same_v<T, IInterstitialAdResult>) logPreamble += ":Interstitial]";
        else if constexpr (std::is_same_v<T, IRewardedAdResult>) logPreamble += ":Rewarded]";
        else if constexpr (std::is_same_v<T, IBannerAdResult>) logPreamble += ":Banner]";
        adUnitConfig = configNode->template Section<T>();
        if (!adUnitConfig) {
            Log::Info("[OrvexSelector] No configuration found for " + AdTypeNames::ClassName(typeid(T)) +
                      ", creating default");
            // This default belongs to the selector alone. The importer found no section either, so
            // remote values do not reach it.
            adUnitConfig = std::make_shared<OrvexSelectorAdUnitConfig>();
        }
    }

    Engine::Task<ProviderPtr> SelectProvider(const std::vector<ProviderPtr>& providers, std::string placement,
                                             bool immediate, Engine::CancellationToken token) override;
    void OnFinished(const std::shared_ptr<T>& result) override;

    // The settings in use (the importer's record when the node has the section).
    const std::shared_ptr<OrvexSelectorAdUnitConfig>& AdUnitConfig() const { return adUnitConfig; }
    const OrvexFirebaseConfigurationImporter<T>& Importer() const { return *importer; }

private:
    Engine::Task<bool> PrepareOrTimeout(ProviderPtr provider, std::string placement, std::int32_t ms,
                                        Engine::CancellationToken token);
    static bool IsCrossPromo(const ProviderPtr& provider) {
        return dynamic_cast<ICrossPromoProvider*>(provider.get()) != nullptr;
    }
    // Does nothing for a provider that is not cross-promotion, so callers may tag either side
    // without checking first.
    static void Tag(const ProviderPtr& provider, const char* value) {
        if (auto* crossPromo = dynamic_cast<ICrossPromoProvider*>(provider.get()))
            crossPromo->AddTrackingParameter(FillTagKey, value);
    }
    // A maximum below 1 means no limit. With a maximum of 3, a count of 2 still passes and a count
    // of 3 does not.
    bool CrossPromoMaxImpressionsNotReached() const {
        return adUnitConfig->crossPromoMaxNumber < 1 || crossPromoAdCounter < adUnitConfig->crossPromoMaxNumber;
    }

    std::string logPreamble;
    // Successful mediation impressions since the last successful cross-promotion one.
    int nonCrossPromoAdCounter = 0;
    // Total for this selector's lifetime; unlike the counter above, it is not reset.
    int crossPromoAdCounter = 0;
    std::shared_ptr<OrvexSelectorAdUnitConfig> adUnitConfig;
    // Set by the first successful mediation impression and kept from then on; until then
    // cross-promotion is held back unless the settings allow it first.
    bool firstNonCpFired = false;
    std::shared_ptr<OrvexSelectorConfigNode> configNode;
    std::unique_ptr<OrvexFirebaseConfigurationImporter<T>> importer;
};

// With both kinds present, the result is a provider that has reported itself ready, or null when
// the cycles run out or a cancellation is noticed between them. With one kind only, it is whatever
// PrepareAsync answers.
template <class T>
Engine::Task<typename OrvexSelector<T>::ProviderPtr> OrvexSelector<T>::SelectProvider(
    const std::vector<ProviderPtr>& providers, std::string placement, bool immediate, Engine::CancellationToken token) {
    using Text = OrvexSelectorText;
    // The caller's list may change while this waits; the copy is in recycled
    // memory, as a selection is made for every prepare.
    const Engine::RecycledVector<ProviderPtr> list(providers.begin(), providers.end());
    if (list.empty()) {
        Log::Info(logPreamble + " No providers found, returning null.");
        co_return nullptr;
    }
    AdLog::Info("{0} Selecting from {1} providers, {2}", logPreamble, static_cast<int>(list.size()),
                Text::TimeSinceStartup());
    if (!adUnitConfig) {
        adUnitConfig = std::make_shared<OrvexSelectorAdUnitConfig>();
        Log::Error(logPreamble + " No configuration, creating a new one");
    }
    ProviderPtr nonCrossPromo;
    ProviderPtr crossPromo;
    // The first provider of each kind wins, so the order of the list matters; null entries and
    // further providers of the same kind are ignored.
    for (const ProviderPtr& provider : list) {
        if (!provider) continue;
        if (IsCrossPromo(provider)) {
            if (!crossPromo) crossPromo = provider;
        } else if (!nonCrossPromo) {
            nonCrossPromo = provider;
        }
    }
    // The shared pointer is held so that the reference taken from it stays valid across the waits
    // below.
    const std::shared_ptr<const std::string> formatNameKept = AdTypeNames::KeptClassName(typeid(T));
    const std::string& formatName = *formatNameKept;
    // With one side missing there is nothing to rank: threshold, tags, timeout and retry cycles
    // are all skipped.
    if (!nonCrossPromo || !crossPromo) {
        if (!nonCrossPromo) Log::Warning(logPreamble + " No mediation provider found for result " + formatName);
        else Log::Warning(logPreamble + " No cross promo provider found for result " + formatName);
        co_return co_await AdvertisementsExtensions::PrepareAsync<T>(nonCrossPromo ? nonCrossPromo : crossPromo, placement,
                                                                    token);
    }

    // Settings read before the wait: the choice stays as made.
    const bool crossPromoNoFillOnly = adUnitConfig->cpAdInterval == 0;
    // With an interval of 3 and possible-first off, three successful mediation impressions bring
    // the counter to 3 and set firstNonCpFired, so cross-promotion leads if its maximum allows.
    // Its success resets the counter and mediation leads again. An interval of 0 keeps mediation
    // in front, with cross-promotion only as the fallback.
    const bool preferCrossPromo = adUnitConfig->cpAdInterval != 0 &&
                                  nonCrossPromoAdCounter >= adUnitConfig->cpAdInterval &&
                                  (adUnitConfig->crossPromoPossibleFirst || firstNonCpFired) &&
                                  CrossPromoMaxImpressionsNotReached();
    const ProviderPtr selectedProvider = preferCrossPromo ? crossPromo : nonCrossPromo;
    const ProviderPtr fallbackProvider = preferCrossPromo ? nonCrossPromo : crossPromo;

    // Named once for the cycles' lines.
    const auto& selectedObject = *selectedProvider;
    const std::shared_ptr<const std::string> selectedName = AdTypeNames::KeptClassName(typeid(selectedObject));

    // Loading starts before any waiting.
    selectedProvider->Prepare(placement);
    const Engine::TaskScheduler* scheduler = Engine::TaskScheduler::Current();
    const double started = scheduler != nullptr ? scheduler->Now() : 0.0;
    // Milliseconds to the seconds the elapsed time is compared in: 1500 becomes 1.5.
    const double waitSeconds = configNode->firebaseConfigWaitTimeoutMs / 1000.0;
    // Gives the remote values a chance to arrive before the threshold and limits below are read.
    // Once the wait is over, the selection goes on with the settings at hand; the provider order
    // chosen above does not change.
    while (!token.IsCancellationRequested() && importer->IsWaitingForFirebaseConfig() &&
           (scheduler != nullptr ? scheduler->Now() : 0.0) - started < waitSeconds)
        co_await Engine::Yield();

    // Asked only after loading has begun and the wait is over. It is revenue for one impression,
    // while the threshold is per thousand, hence the factor: 0.002 counts as 2.0 and falls below a
    // threshold of 2.5.
    const double expected = selectedProvider->ExpectedRevenue();
    if (adUnitConfig->revenueThreshold > 0)
        AdLog::Info("{0} Ad expected revenue (cpm) is {1}, compared to set revenue threshold {2}.", logPreamble,
                    expected * 1000.0, adUnitConfig->revenueThreshold);
    // Only mediation can be passed over for low revenue, so the fallback here is cross-promotion.
    // If that does not become ready, the code runs on and mediation still gets its turn in the
    // cycles.
    if (selectedProvider == nonCrossPromo && expected * 1000.0 < adUnitConfig->revenueThreshold) {
        Log::Info(logPreamble + " Ad expected revenue (cpm) is below revenue threshold for " +
                  AdTypeNames::ClassNameOf(*selectedProvider) + ", it will now fallback to another provider.");
        if (co_await PrepareOrTimeout(fallbackProvider, placement, adUnitConfig->mediationTimeout, token)) {
            Tag(fallbackProvider, "ecpm-fill");
            co_return fallbackProvider;
        }
    }

    // Tagged before it is known which one answers.
    if (adUnitConfig->crossPromoPossibleFirst && !firstNonCpFired && selectedProvider == crossPromo)
        Tag(selectedProvider, "pre-fill");
    else if (firstNonCpFired && crossPromoNoFillOnly && fallbackProvider == crossPromo)
        Tag(fallbackProvider, "no-fill");
    else
        Tag(crossPromo, "internal-fill");

    // An immediate call takes what is ready at this moment, the preferred provider first. With
    // neither ready it goes through the same cycles as any other call and may wait.
    if (immediate) {
        if (selectedProvider->IsReady()) co_return selectedProvider;
        if (fallbackProvider->IsReady()) {
            AdLog::Info("{0} Immediate call is true, and fallback provider is ready, returning fallback provider: {1}",
                        logPreamble, Text::TimeSinceStartup());
            co_return fallbackProvider;
        }
        AdLog::Info("{0} Immediate call is true, but fallback provider is not ready, proceeding with normal procedure: {1}",
                    logPreamble, Text::TimeSinceStartup());
    }

    // The count covers the first attempt too: 3 means three cycles in all, and 0 goes straight to
    // the failure line and null.
    for (int i = 0; i < adUnitConfig->retryCount; ++i) {
        if (token.IsCancellationRequested()) {
            AdLog::Info("{0} Cancellation requested, returning null {1}", logPreamble, Text::TimeSinceStartup());
            co_return nullptr;
        }
        AdLog::Info("{0} starting cycle {1} of {2} preferred provider is {3} {4} immediate={5}", logPreamble, i + 1,
                    adUnitConfig->retryCount, *selectedName, Text::TimeSinceStartup(), immediate);
        if (co_await PrepareOrTimeout(selectedProvider, placement, adUnitConfig->mediationTimeout, token)) {
            // A ready provider can still be capped for this placement. The fallback then gets one
            // try, and if it is not ready the capped provider is returned after all.
            auto* cap = dynamic_cast<IPlacementCap*>(selectedProvider.get());
            if (cap != nullptr && cap->IsCapped(placement)) {
                Log::Info(logPreamble + " Mediation cap reached for " + AdTypeNames::ClassNameOf(*selectedProvider) +
                          ", trying callback");
                if (co_await PrepareOrTimeout(fallbackProvider, placement, adUnitConfig->mediationTimeout, token))
                    co_return fallbackProvider;
            }
            co_return selectedProvider;
        }
        AdLog::Info("{0} Selected provider was not ready, {1}, trying fallback provider", logPreamble,
                    Text::TimeSinceStartup());
        // Evaluated anew in each cycle, since an impression may have finished or remote values may
        // have arrived during the waits.
        const bool notReached = CrossPromoMaxImpressionsNotReached();
        // Mediation may always step in as the fallback. Cross-promotion needs room under its
        // maximum and either possible-first or an earlier mediation success.
        if ((notReached && (adUnitConfig->crossPromoPossibleFirst || firstNonCpFired)) || fallbackProvider == nonCrossPromo) {
            AdLog::Info(
                "{0} conditions crossPromoMaxImpressionsNotReached={1} crossPromoPossibleFirst={2} firstNonCpFired={3} fallbackProvider == nonCrossPromo {4}",
                logPreamble, notReached, adUnitConfig->crossPromoPossibleFirst, firstNonCpFired,
                fallbackProvider == nonCrossPromo);
            if (co_await PrepareOrTimeout(fallbackProvider, placement, adUnitConfig->mediationTimeout, token)) {
                AdLog::Info("{0} Selector returns fallback provider {1}, fallback provider ready: {2}.", logPreamble,
                            Text::TimeSinceStartup(), fallbackProvider->IsReady());
                co_return fallbackProvider;
            }
        }
        // A cancelled pause ends the selection as cancelled.
        co_await Engine::Delay(configNode->waitBeforeRetry, token);
    }
    AdLog::Info("{0} Selector failed to find a provider after {1} retries, {2}", logPreamble, adUnitConfig->retryCount,
                Text::TimeSinceStartup());
    co_return nullptr;
}

// Races the preparation against a timer of ms milliseconds. The answer is true only when the
// preparation ended first and the provider then reports itself ready; a fault, a timeout or an
// early cancellation gives false, which sends the caller on to its next choice.
template <class T>
Engine::Task<bool> OrvexSelector<T>::PrepareOrTimeout(ProviderPtr provider, std::string placement, std::int32_t ms,
                                                      Engine::CancellationToken token) {
    using Text = OrvexSelectorText;
    if (token.IsCancellationRequested()) {
        Log::Info(logPreamble + " Cancellation requested");
        co_return false;
    }
    try {
        // The timer has its own source, so it can be stopped without cancelling the caller's
        // token. The registration passes a cancellation by the caller on to it, which ends the
        // race at once.
        Engine::CancellationTokenSource stopTimer;
        auto timerRegistration = token.Register([&stopTimer] { stopTimer.Cancel(); });
        Engine::Task<void> delay = Engine::Delay(ms, stopTimer.Token());
        Engine::Task<ProviderPtr> prepare = AdvertisementsExtensions::PrepareAsync<T>(provider, placement, token);
        // Both callbacks hold their own copy of this source, as the loser may finish after this
        // coroutine has returned. TrySetResult lets the first result stand and ignores the second.
        Engine::TaskCompletionSource<bool> wake;  // true: the preparation ended first
        prepare.state()->OnCompleted([wake] { wake.TrySetResult(true); }, nullptr);
        delay.state()->OnCompleted([wake] { wake.TrySetResult(false); }, nullptr);
        const bool prepared = co_await wake.Task();
        // The registered callback refers to the local stopTimer, so it is removed before that goes
        // out of scope.
        timerRegistration.Dispose();
        // Ends a timer that is still running once the preparation has won; after a timeout it
        // changes nothing for the race.
        stopTimer.Cancel();
        // Waking with true says only that the preparation ended, not how, so a fault is looked for
        // before readiness is asked.
        if (prepare.IsCompleted() && prepare.IsFaulted()) {
            Log::Info(logPreamble + " Provider prepare task faulted: " + Text::Message(prepare.Exception()) + " stack: ");
            co_return false;
        }
        // A preparation can end without an ad, so the provider has the last word.
        if (prepared) co_return provider->IsReady();
        AdLog::Info("{0} PrepareOrTimeout: Timeout occured after {1} ms for {2} isReady={3}, provider task {4} ",
                    logPreamble, adUnitConfig->mediationTimeout, AdTypeNames::ClassNameOf(*provider), provider->IsReady(),
                    Engine::ToString(prepare.Status()));
        co_return false;
    } catch (const std::exception& error) {
        Log::Error(logPreamble + " Exception in PrepareOrTimeout: " + error.what() + ". " + Text::TimeSinceStartup() +
                   ", StackTrace: ");
    }
    co_return false;
}

template <class T>
void OrvexSelector<T>::OnFinished(const std::shared_ptr<T>& result) {
    if (!result) return;
    AdLog::Info("{0} Selector got Finished signal, result was success: {1}, {2}", logPreamble, result->WasSuccess(),
                OrvexSelectorText::TimeSinceStartup());
    // Failed shows leave the counters and the first-impression flag untouched, so they do not
    // bring the next cross-promotion turn closer.
    if (!result->WasSuccess()) return;
    // The result carries the provider's registered type and not the provider itself, so its kind
    // is found through the type registry instead of a cast.
    const Utility::ReflectionUtility* types = ::Core::Types();
    const Utility::TypeInfo* marker = types != nullptr ? types->TypeOf<ICrossPromoProvider>() : nullptr;
    const Utility::TypeInfo* providerType = result->ProviderType();
    // When either type is unknown, the impression counts as mediation.
    if (marker != nullptr && providerType != nullptr &&
        Utility::ReflectionUtility::InheritsOrImplements(*providerType, *marker)) {
        ++crossPromoAdCounter;
        AdLog::Info("{0}  Selector discovered successful Cross-Promo impression (total of {1})", logPreamble,
                    crossPromoAdCounter);
        // Starts the interval afresh: with an interval of 2, two more successful mediation
        // impressions are needed before cross-promotion can lead again.
        nonCrossPromoAdCounter = 0;
        return;
    }
    ++nonCrossPromoAdCounter;
    if (!firstNonCpFired)
        AdLog::Info("{0} Selector discovered first successful non-Cross-Promo impression (nr {1})", logPreamble,
                    nonCrossPromoAdCounter);
    // From here on cross-promotion may lead or fill in even when possible-first is off.
    firstNonCpFired = true;
}

}  // namespace Lumora::Advertisements::Selectors
