#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/BlockRecycler.h"
#include "engine/tasks/Tasks.h"
#include "framework/modules/advertisements/AdvertisementsExtensions.h"
#include "framework/modules/advertisements_interface/ISelector.h"

namespace Lumora::Advertisements::Selectors {

// Whichever provider is, or first becomes, ready. Also the ad service's fall-back.
template <class T>
class FirstReadySelector : public virtual ISelector<T> {
public:
    using ProviderPtr = typename ISelector<T>::ProviderPtr;
    static constexpr const char* TypeName = "FirstReadySelector`1";

    // A ready provider at once (list order), else every provider prepared at
    // once and the first to answer with a provider; nothing when all answer nothing.
    Engine::Task<ProviderPtr> SelectProvider(const std::vector<ProviderPtr>& providers, std::string placement,
                                             bool immediate, Engine::CancellationToken token) override;
    void OnFinished(const std::shared_ptr<T>&) override {}
};

template <class T>
Engine::Task<typename FirstReadySelector<T>::ProviderPtr> FirstReadySelector<T>::SelectProvider(
    const std::vector<ProviderPtr>& providers, std::string placement, bool, Engine::CancellationToken token) {
    // The caller's list may change while this waits; the copy is in recycled
    // memory, as a selection is made for every prepare.
    Engine::RecycledVector<ProviderPtr> list(providers.begin(), providers.end());
    for (const ProviderPtr& provider : list)
        if (provider && provider->IsReady()) co_return provider;
    std::vector<Engine::Task<ProviderPtr>> waiting;
    waiting.reserve(list.size());
    for (const ProviderPtr& provider : list)
        waiting.push_back(AdvertisementsExtensions::PrepareAsync<T>(provider, placement, token));
    while (!waiting.empty()) {
        Engine::Task<ProviderPtr> done = co_await Engine::WhenAny(waiting);
        // A failed preparation ends the selection with its failure.
        ProviderPtr answer = done.Result();
        if (answer) co_return answer;
        waiting.erase(std::find_if(waiting.begin(), waiting.end(),
                                   [&](const Engine::Task<ProviderPtr>& t) { return t.state() == done.state(); }));
    }
    co_return nullptr;
}

}  // namespace Lumora::Advertisements::Selectors
