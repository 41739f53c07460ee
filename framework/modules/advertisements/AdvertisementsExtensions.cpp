/*
 * Keeps the prepare time-out of the current set-up and formats the time stamp of the ad logs.
 * ReadTimeout copies the configured value into the shared record, and TimeoutDelay hands out that
 * same field by reference. PrepareAsync calls them in this order, so that a wait uses the
 * configured time-out.
 */
#include "framework/modules/advertisements/AdvertisementsExtensions.h"

#include "engine/tasks/TaskScheduler.h"
#include "engine/text/CompositeFormat.h"
#include "framework/modules/advertisements/AdvertisementsConfigNode.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements {

namespace {
struct AdvertisementsExtensionsShared {
    std::int32_t timeoutDelay = AdvertisementsConfigNode::DefaultTimeoutPrepareAfterMs;
    std::shared_ptr<AdvertisementsConfigNode> configNode;
};
}  // namespace

std::int32_t& AdvertisementsExtensions::TimeoutDelay() { return Core::SetUpShared<AdvertisementsExtensionsShared>().timeoutDelay; }

void AdvertisementsExtensions::ReadTimeout() {
    auto& shared = Core::SetUpShared<AdvertisementsExtensionsShared>();
    // Without a configuration the node stays null, so the next call looks again and the delay
    // keeps its last value.
    if (!shared.configNode) {
        if (auto config = Core::Config())
            shared.configNode = config->GetConfigNode<AdvertisementsConfigNode>(AdvertisementsConfigNode::ConfigKey);
    }
    if (shared.configNode) shared.timeoutDelay = shared.configNode->TimeoutPrepareAfterMs();
}

std::string AdvertisementsExtensions::TimeSinceStartup() {
    const Engine::TaskScheduler* scheduler = Engine::TaskScheduler::Current();
    // Without a current scheduler the text reads "(time=0.00s)".
    const double seconds = scheduler != nullptr ? scheduler->Now() : 0.0;
    return Engine::TextFormat::FormatComposite("(time={0:F2}s)", seconds);
}

}  // namespace Lumora::Advertisements
