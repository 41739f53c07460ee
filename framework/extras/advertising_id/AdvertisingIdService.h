#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/tasks/TaskCompletionSource.h"
#include "framework/extras/advertising_id/IAdvertisingIdService.h"
#include "framework/modules/foundation/CoreService.h"

namespace Lumora::AdvertisingId {

// Fetches the advertising identifier from the platform and keeps the last
// answer's status. Starting and stopping do nothing; nothing is fetched until
// asked. Main thread; answers from other threads come in through AnswerTarget.
class AdvertisingIdService : public CoreService, public virtual IAdvertisingIdService {
public:
    // What a platform answer reaches the service through: it reads empty once
    // the service is gone, so a late answer is dropped instead of landing in freed memory.
    struct AnswerTarget {
        AdvertisingIdService* service = nullptr;
    };

    AdvertisingIdService() : answerTarget_(std::make_shared<AnswerTarget>(AnswerTarget{this})) {}

    Engine::Event<Privacy::ConsentStatus>& ConsentStatusChanged() override { return consentStatusChanged_; }
    Engine::Task<AdvertisingIdInfo> GetAdvertisingIdInfoAsync() override;
    Privacy::ConsentStatus GetCachedConsentStatus() const override;

    // Main thread. Caches a new status and announces it, then completes the
    // pending fetch (the pending mark is cleared first, so a continuation that
    // asks again starts a new fetch).
    void OnAdvertisingIdInfoReceived(const AdvertisingIdInfo& info);
    // From any thread: the answer goes to the main thread, to the service if it is still there.
    static void DeliverAnswer(const std::weak_ptr<AnswerTarget>& target, AdvertisingIdInfo info);

    // The identifier as logs show it: its first 8 characters, then "...".
    static std::string MaskedId(const std::string& id);

protected:
    // Must end, on any thread, in DeliverAnswer (or OnAdvertisingIdInfoReceived on the main thread).
    virtual void FetchAdvertisingIdInfo() = 0;
    // The class name the log lines begin with.
    virtual const char* ServiceClassName() const = 0;
    std::weak_ptr<AnswerTarget> Target() const { return answerTarget_; }

private:
    Engine::Event<Privacy::ConsentStatus> consentStatusChanged_;
    bool awaitingNativeResponse_ = false;
    Engine::TaskCompletionSource<AdvertisingIdInfo> taskCompletionSource_;
    std::optional<AdvertisingIdInfo> cachedAdvertisingIdInfo_;
    std::shared_ptr<AnswerTarget> answerTarget_;
};

}  // namespace Lumora::AdvertisingId
