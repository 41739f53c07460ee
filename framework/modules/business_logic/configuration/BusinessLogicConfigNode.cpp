/*
 * Fills the three ladders with default steps, ascending from 0, and hooks the Firebase ladder's
 * ordering into the node's validation.
 */
#include "framework/modules/business_logic/configuration/BusinessLogicConfigNode.h"

namespace Lumora::BusinessLogic::Configuration {

BusinessLogicConfigNode::BusinessLogicConfigNode() {
    firebaseAdRevenueThresholds.thresholds = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1.0f, 2.0f};
    mmpAdRevenueThresholds.thresholds = {0.0f, 0.3f, 0.4f, 0.5f, 0.7f, 1.0f, 2.0f};
    // Steps of this ladder are still tracked, but reaching one is not announced until events are
    // switched on.
    mmpAdRevenueThresholds.eventsEnabled = false;
    facebookAdRevenueThresholds.thresholds = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f,
                                              1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 10.0f, 20.0f, 50.0f};
}

bool BusinessLogicConfigNode::Validate() {
    // Changes the ladder in place; the returned result comes from the base check alone.
    firebaseAdRevenueThresholds.Validate();
    return ConfigNode::Validate();
}

}  // namespace Lumora::BusinessLogic::Configuration
