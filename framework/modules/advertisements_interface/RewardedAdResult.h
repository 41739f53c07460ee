/*
 * Holds a rewarded ad's outcome as the shared result base plus one reward flag, which ToString
 * also prints.
 */
#pragma once
#include <string>
#include <utility>

#include "framework/modules/advertisements_interface/AdResultBase.h"
#include "framework/modules/advertisements_interface/IRewardedAdResult.h"

namespace Lumora::Advertisements {

class RewardedAdResult : public AdResultBase, public virtual IRewardedAdResult {
public:
    explicit RewardedAdResult(std::string placement = {}) : AdResultBase(std::move(placement)) {}

    bool WasRewarded() const override { return wasRewarded_; }
    void SetWasRewarded(bool value) override { wasRewarded_ = value; }
    std::string ToString() const override;

private:
    // Stays false until SetWasRewarded is called, so a show that reports no reward counts as
    // unrewarded.
    bool wasRewarded_ = false;
};

}  // namespace Lumora::Advertisements
