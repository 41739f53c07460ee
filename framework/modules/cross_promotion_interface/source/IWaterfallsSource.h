#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/tasks/Task.h"
#include "framework/modules/cross_promotion_interface/model/AdUnit.h"

namespace Lumora::CrossPromo {

class IAdSignature;
class IAdUnitController;

// Where the campaign queues come from; fills the unit controllers it is handed.
class IWaterfallsSource {
public:
    using AdControllerLookup = std::function<IAdUnitController*(AdUnit)>;

    virtual ~IWaterfallsSource() = default;
    // True once a queue answer has been processed.
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(AdControllerLookup getAdController) = 0;
    // `cache` keeps the queue's answer in a file for starts without network.
    virtual void PrepareQueueByName(const std::string& queueName, bool cache) = 0;
    virtual void Deinitialize() = 0;
    virtual Engine::Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(std::string promotedAppId,
                                                                                    AdUnit adUnit,
                                                                                    std::uint16_t fidelityType) = 0;
};

}  // namespace Lumora::CrossPromo
