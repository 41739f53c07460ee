/*
 * Builds the tool panel's controls over the app-open ads service. The buttons and the toggle
 * forward to the service interface, while two scheduled labels keep asking it for readiness and
 * for the time since the last show. The panel itself holds the service from one fill to the next;
 * the callbacks hold weak references and do nothing once their target is gone.
 */
#include "framework/extras/app_open_ads/AppOpenAdsTesterGUI.h"

#include "engine/text/CompositeFormat.h"
#include "framework/extras/app_open_ads/AppOpenAdsService.h"
#include "framework/modules/advertisements_interface/IAppOpenAdsService.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::AppOpenAds {

void AppOpenAdsTesterGUI::FillContent(const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& factory) {
    if (!factory) return;
    // A fill that finds no service leaves this null, so the next fill looks again; until then the
    // buttons have no effect.
    if (!service) service = Core::GetService<IAppOpenAdsService>();
    // Weak: the overlay's controls must not keep a de-initialised service going.
    std::weak_ptr<IAppOpenAdsService> ads = service;
    factory->AddButton("Show ad", [ads] {
        if (auto s = ads.lock()) s->ShowAdIfConditionsAreMet();
    });
    factory->AddButton("Reset conditions", [ads] {
        if (auto s = ads.lock()) s->ResetConditions();
    });
    factory->AddToggle("Disable App Open ads", [ads](bool disable) {
        if (auto s = ads.lock()) s->DisableAds(disable);
    }, service && service->AdsDisabled());
    factory->AddButton("Load ad", [ads] {
        if (auto s = ads.lock()) s->LoadAdIfConditionsAreMet();
    });
    auto ready = factory->AddLabel("App Open ad is ready: false");
    // The label receives this callback itself, so a strong capture could make the label keep
    // itself alive.
    std::weak_ptr<Engine::DocUi::Label> readyLabel = ready;
    ready->Schedule([ads, readyLabel] {
        auto s = ads.lock();
        auto label = readyLabel.lock();
        if (s && label) label->text = Engine::TextFormat::FormatComposite("App Open ad is ready: {0}", s->IsAdReady());
    }, 50);

    auto conditions = factory->AddSubFoldout("Conditions");
    // The two condition values are not read through the interface but from this concrete class.
    // With another implementation, or none, the panel shows 0 days and the elapsed label keeps its
    // opening text.
    auto concrete = std::dynamic_pointer_cast<AppOpenAdsService>(service);
    // Computed once, when the panel is filled.
    const int days = concrete ? concrete->DaysSinceInitialLaunch() : 0;
    conditions->Add(factory->GetLabel(Engine::TextFormat::FormatComposite("Days elapsed since initial launch: {0}", days)));
    auto elapsed = factory->GetLabel("Time elapsed since last app open ad in seconds : ");
    conditions->Add(elapsed);
    std::weak_ptr<AppOpenAdsService> watched = concrete;
    std::weak_ptr<Engine::DocUi::Label> elapsedLabel = elapsed;
    elapsed->Schedule([watched, elapsedLabel] {
        auto s = watched.lock();
        auto label = elapsedLabel.lock();
        if (s && label)
            label->text = Engine::TextFormat::FormatComposite("Time elapsed since last app open ad in seconds : {0}",
                                                              s->TimeSinceLastShowInSeconds());
    }, 500);
}

}  // namespace Lumora::Advertisements::AppOpenAds
