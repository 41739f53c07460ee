/*
 * Gathers the cross-promotion settings in one config node, with each default given beside its
 * member. The unit records are held by value, so a node that was never loaded is still complete
 * and usable. The field list at the end names the members again, so a new setting belongs in both
 * places.
 */
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/modules/cross_promotion/config/UnitConfigurations.h"
#include "framework/modules/foundation/ConfigNode.h"
#include "framework/modules/foundation/FieldAttributes.h"

namespace Lumora::CrossPromo {

// Emulation setting of the desktop editor; nothing on the device reads it.
enum class EditorEventBehaviour : int { SendSuccessEvents = 0, SendFailedEvents = 1, DoNotSendEvents = 2 };
LUMORA_ENUM(EditorEventBehaviour, SendSuccessEvents, SendFailedEvents, DoNotSendEvents)

// Node "CrossPromo": the campaign source, the units and the download limit.
class CrossPromoConfigNode : public Config::ConfigNode {
public:
    static constexpr std::string_view ConfigKey = "CrossPromo";
    // AdUnitControllerBase has its own constant with the same text and compares queue names with
    // that one, so the two must change together.
    static constexpr const char* OfflineQueueName = "offline";
    static constexpr const char* DefaultWaterfallsSource = "Lumora.CrossPromo.WaterfallSource.CrossPromoWaterfallSource";
    static constexpr const char* PauseVideoScript = "document.getElementById('main_video').pause();";

    std::string waterfallsSource = DefaultWaterfallsSource;
    bool prepareQueuesOnInit = true;
    // The unit records start from their own type's defaults: this one with 2 ads in advance, the
    // other five with 1.
    EmbeddedSquareAdUnitConfiguration embeddedSquareConfiguration;
    BannerAdUnitConfiguration bannerConfiguration;
    InterstitialConfiguration interstitialConfiguration;
    RewardedConfiguration rewardedConfiguration;
    MoreGamesConfiguration moreGamesConfiguration;
    InteractiveIconsConfiguration interactiveIconsConfiguration;
    std::string iosSchemaTranslationUrl = "http://schemes.publisher.invalid/Schemes/com.sl.translation.csv";
    int maximumConcurrentDownloads = 3;
    EditorEventBehaviour editorEventBehaviour = EditorEventBehaviour::SendSuccessEvents;
    // Optional keeps an absent list apart from one that is present but empty.
    std::optional<std::vector<std::string>> additionalQueues;
    // Hosts the tracking requests may go to; absent: any https host.
    std::optional<std::vector<std::string>> trackingHosts;

    // The view points at a string literal, so it stays valid after the node is gone.
    std::string_view Key() const override { return ConfigKey; }

    ENGINE_FIELDS(CrossPromoConfigNode, waterfallsSource, prepareQueuesOnInit, embeddedSquareConfiguration,
                  bannerConfiguration, interstitialConfiguration, rewardedConfiguration, moreGamesConfiguration,
                  interactiveIconsConfiguration, iosSchemaTranslationUrl, maximumConcurrentDownloads,
                  editorEventBehaviour, additionalQueues, trackingHosts)
    LUMORA_FIELDS_BASE(CrossPromoConfigNode, ConfigNode)
};

}  // namespace Lumora::CrossPromo
