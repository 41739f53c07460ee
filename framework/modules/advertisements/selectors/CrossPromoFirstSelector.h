/*
 * Gives the first cross-promotion provider in the list a preparation of its own and awaits it,
 * even when another provider is ready already, before the base selector sees the list.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/advertisements/AdLog.h"
#include "framework/modules/advertisements/selectors/FirstReadySelector.h"
#include "framework/modules/advertisements_interface/ICrossPromoProvider.h"

namespace Lumora::Advertisements::Selectors {

// The cross-promotion provider alone first; when it does not get ready,
// whichever provider of the whole list is or first becomes ready.
template <class T>
class CrossPromoFirstSelector : public FirstReadySelector<T> {
public:
    using ProviderPtr = typename ISelector<T>::ProviderPtr;
    static constexpr const char* TypeName = "CrossPromoFirstSelector`1";

    Engine::Task<ProviderPtr> SelectProvider(const std::vector<ProviderPtr>& providers, std::string placement,
                                             bool immediate, Engine::CancellationToken token) override {
        // Copied before the first co_await, since the caller's vector comes by reference and may
        // change while this coroutine is suspended.
        std::vector<ProviderPtr> list = providers;
        for (const ProviderPtr& provider : list) {
            if (!provider || dynamic_cast<ICrossPromoProvider*>(provider.get()) == nullptr) continue;
            if (ProviderPtr answer = co_await AdvertisementsExtensions::PrepareAsync<T>(provider, placement, token))
                co_return answer;
            Log::Info("[Advertisements:CrossPromoFirstSelector] CrossPromo provider was not ready, falling back to default provider.");
            // Ends the search after one solo try; a second cross-promotion provider only competes
            // in the fallback, where the first is considered again too.
            break;
        }
        co_return co_await FirstReadySelector<T>::SelectProvider(list, placement, immediate, token);
    }
};

}  // namespace Lumora::Advertisements::Selectors
