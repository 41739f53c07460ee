/*
 * Builds the text form of a rewarded result, writing both flags as True or False and ending in two
 * spaces.
 */
#include "framework/modules/advertisements_interface/RewardedAdResult.h"

namespace Lumora::Advertisements {

std::string RewardedAdResult::ToString() const {
    return "Result: WasSuccess: " + std::string(WasSuccess() ? "True" : "False") +
           " WasRewarded: " + std::string(wasRewarded_ ? "True" : "False") + " Type: " + OwnClassName() +
           " Provider: " + ProviderClassName() + "  ";
}

}  // namespace Lumora::Advertisements
