/*
 * Gives the banner format a result class of its own, which adds no fields or behaviour to
 * AdResultBase and only passes the placement on.
 */
#pragma once
#include <string>
#include <utility>

#include "framework/modules/advertisements_interface/AdResultBase.h"
#include "framework/modules/advertisements_interface/IBannerAdResult.h"

namespace Lumora::Advertisements {

class BannerAdResult : public AdResultBase, public virtual IBannerAdResult {
public:
    explicit BannerAdResult(std::string placement = {}) : AdResultBase(std::move(placement)) {}
};

}  // namespace Lumora::Advertisements
