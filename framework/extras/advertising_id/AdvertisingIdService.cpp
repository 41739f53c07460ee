/*
 * Shares one platform fetch among callers and hands its answer back on the main thread.
 * GetAdvertisingIdInfoAsync marks a fetch as pending and calls the subclass's
 * FetchAdvertisingIdInfo; the answer comes through DeliverAnswer to OnAdvertisingIdInfoReceived,
 * which updates the cache, raises the event and completes the task. An answer that comes with no
 * fetch pending can still update the cache.
 */
#include "framework/extras/advertising_id/AdvertisingIdService.h"

#include <exception>
#include <utility>

#include "framework/modules/foundation/Log.h"
#include "framework/modules/foundation/ThreadUtility.h"

namespace Lumora::AdvertisingId {

// An id of 8 characters or fewer shows none of itself: "abcdefgh" gives "...", "abcdefghi" gives
// "abcdefgh...".
std::string AdvertisingIdService::MaskedId(const std::string& id) {
    if (id.empty()) return {};
    constexpr std::size_t shown = 8;
    return (id.size() > shown ? id.substr(0, shown) : std::string()) + "...";
}

Engine::Task<AdvertisingIdInfo> AdvertisingIdService::GetAdvertisingIdInfoAsync() {
    Log::InfoFormat("{0}::GetAdvertisingIdInfo", ServiceClassName());
    if (awaitingNativeResponse_) return taskCompletionSource_.Task();
    awaitingNativeResponse_ = true;
    taskCompletionSource_ = Engine::TaskCompletionSource<AdvertisingIdInfo>();
    // Taken first: a platform that answers inside the fetch completes this one.
    const auto pending = taskCompletionSource_;
    try {
        FetchAdvertisingIdInfo();
    } catch (...) {
        // The fetch never started: every caller of this fetch gets its failure.
        awaitingNativeResponse_ = false;
        // Mark and source are reset before the failure is delivered, so a caller that asks again
        // from its continuation starts a new fetch.
        taskCompletionSource_ = Engine::TaskCompletionSource<AdvertisingIdInfo>();
        pending.TrySetException(std::current_exception());
    }
    return pending.Task();
}

Privacy::ConsentStatus AdvertisingIdService::GetCachedConsentStatus() const {
    return cachedAdvertisingIdInfo_ ? cachedAdvertisingIdInfo_->ConsentStatus() : Privacy::ConsentStatus::Unknown;
}

void AdvertisingIdService::OnAdvertisingIdInfoReceived(const AdvertisingIdInfo& info) {
    Log::InfoFormat("{0}::OnAdvertisingIdInfoReceived AdvertisingIdInfo.ConsentStatus: {1} AdvertisingIdInfo.Id: {2}",
                    ServiceClassName(), Privacy::ToString(info.ConsentStatus()), MaskedId(info.Id()));
    // Only the status is compared: a new id with the same status leaves the cache and event alone,
    // yet the waiting callers still receive it.
    const bool changed = !cachedAdvertisingIdInfo_ || cachedAdvertisingIdInfo_->ConsentStatus() != info.ConsentStatus();
    if (changed) cachedAdvertisingIdInfo_ = info;
    // The waiting callers get their answer even when a handler throws.
    std::exception_ptr handlerFailure;
    if (changed) {
        try {
            consentStatusChanged_.Invoke(info.ConsentStatus());
        } catch (...) {
            handlerFailure = std::current_exception();
        }
    }
    if (awaitingNativeResponse_) {
        awaitingNativeResponse_ = false;
        auto pending = std::exchange(taskCompletionSource_, Engine::TaskCompletionSource<AdvertisingIdInfo>());
        pending.TrySetResult(info);
    }
    if (handlerFailure) std::rethrow_exception(handlerFailure);
}

void AdvertisingIdService::DeliverAnswer(const std::weak_ptr<AnswerTarget>& target, AdvertisingIdInfo info) {
    Utility::ThreadUtility::ExecuteOnMainThread([target, info = std::move(info)] {
        // Locked on the main thread, when the answer is used, not when it arrives.
        if (auto alive = target.lock()) alive->service->OnAdvertisingIdInfoReceived(info);
    });
}

}  // namespace Lumora::AdvertisingId
