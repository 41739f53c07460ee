#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/modules/cross_promotion/queue_data/AdQueue.h"
#include "framework/modules/cross_promotion_interface/controller/IAdUnitController.h"

namespace Lumora::CrossPromo {

class ICrossPromoQueueHost;

// Base of the queue-based unit controllers: one rotation queue per placement,
// filled from the campaign entries; a placement without a queue of its own
// is served by the default placement's.
class AdUnitControllerBase : public IAdUnitController {
public:
    static constexpr const char* OfflineQueueName = "offline";
    // Told of each Initialize (true) and Deinitialize (false), for the start-up order.
    using LifecycleHook = std::function<void(AdUnit, bool)>;

    explicit AdUnitControllerBase(ICrossPromoQueueHost& host) : host_(host) {}

    bool IsAvailable() const override { return isAvailable_.load(); }
    bool IsAdAvailableForPlacement(const std::string& placement) override;
    void AdvanceQueue(const std::string& placement) override;
    void Initialize() override {}
    void Deinitialize() override {}
    virtual AdUnit SupportedAdUnit() const = 0;
    virtual std::string DefaultPlacement() const;
    std::shared_ptr<IAd> GetAdForPlacement(const std::string&) override { return nullptr; }
    void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override;

    // What an ad of this unit needs to be shown: a host page, a creative file.
    // Availability and the unit's GetAdForPlacement ask with the same pair.
    virtual bool RequiresHostContent() const { return false; }
    virtual bool RequiresAssetContent() const { return true; }

    // The placement's own queue; null when it has none.
    AdQueue* Queue(const std::string& placement) const;
    std::vector<AdQueue*> Queues() const;
    void SetLifecycleHook(LifecycleHook hook) { lifecycleHook_ = std::move(hook); }

protected:
    // The placement's queue, else the default placement's; null with neither.
    AdQueue* QueueOrDefault(const std::string& placement) const;
    ICrossPromoQueueHost& Host() const { return host_; }
    void ReportLifecycle(bool up) const {
        if (lifecycleHook_) lifecycleHook_(SupportedAdUnit(), up);
    }

private:
    ICrossPromoQueueHost& host_;
    mutable std::mutex queuesLock_;  // the map only; never held while a queue works
    std::map<std::string, std::unique_ptr<AdQueue>> queues_;
    std::atomic<bool> isAvailable_{false};
    LifecycleHook lifecycleHook_;
};

}  // namespace Lumora::CrossPromo
