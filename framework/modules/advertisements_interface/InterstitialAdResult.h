/*
 * Joins the shared result base to the interstitial interface without adding state; the placement
 * is taken by value and moved into the base.
 */
#pragma once
#include <string>
#include <utility>

#include "framework/modules/advertisements_interface/AdResultBase.h"
#include "framework/modules/advertisements_interface/IInterstitialAdResult.h"

namespace Lumora::Advertisements {

class InterstitialAdResult : public AdResultBase, public virtual IInterstitialAdResult {
public:
    explicit InterstitialAdResult(std::string placement = {}) : AdResultBase(std::move(placement)) {}
};

}  // namespace Lumora::Advertisements
