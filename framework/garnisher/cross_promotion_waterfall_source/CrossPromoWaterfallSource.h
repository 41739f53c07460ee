#pragma once
#include <string>
#include <utility>
#include <vector>

#include "framework/modules/cross_promotion_interface/source/IMoreGamesWaterfallSource.h"
#include "framework/modules/cross_promotion_interface/source/IWaterfallsSource.h"

namespace Lumora::CrossPromo::WaterfallSource {

// The campaign source the service is configured with. So far it keeps what
// the service hands it and notes each queue asked for; fetching the queues
// from the campaign server comes with its query and answer handling.
class CrossPromoWaterfallSource : public IWaterfallsSource, public IMoreGamesWaterfallSource {
public:
    static constexpr const char* LogPrefix = "[CPWaterfallSource]";

    struct QueueRequest {
        std::string name;
        bool cache = false;
    };

    bool IsInitialized() const override { return false; }
    void Initialize(AdControllerLookup getAdController) override;
    void PrepareQueueByName(const std::string& queueName, bool cache) override;
    void Deinitialize() override;
    Engine::Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(std::string promotedAppId, AdUnit adUnit,
                                                                            std::uint16_t fidelityType) override;
    void AttachMoreGamesController(IMoreGamesController* controller) override { moreGamesController_ = controller; }

    const std::vector<QueueRequest>& RequestedQueues() const { return requestedQueues_; }
    IMoreGamesController* MoreGamesController() const { return moreGamesController_; }

private:
    AdControllerLookup getAdController_;
    std::vector<QueueRequest> requestedQueues_;
    IMoreGamesController* moreGamesController_ = nullptr;
};

}  // namespace Lumora::CrossPromo::WaterfallSource
