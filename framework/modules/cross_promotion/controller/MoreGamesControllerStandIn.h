/*
 * Implements three controller interfaces in one object that stores what it is given and answers
 * each availability question with no. Initialize and Deinitialize switch a flag and tell the hook,
 * and the getters hand the stored values back. No lock guards the members, so callers on several
 * threads must order their calls themselves.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/modules/cross_promotion_interface/controller/IAdUnitController.h"
#include "framework/modules/cross_promotion_interface/controller/IFullscreenAdController.h"
#include "framework/modules/cross_promotion_interface/controller/IMoreGamesController.h"
#include "framework/modules/cross_promotion_interface/model/AdUnit.h"

namespace Lumora::CrossPromo {

// The More Games unit until its page is built: keeps what the source and the
// service hand it, shows nothing, never covers the screen.
class MoreGamesControllerStandIn : public IAdUnitController, public IMoreGamesController, public IFullscreenAdController {
public:
    using LifecycleHook = std::function<void(AdUnit, bool)>;

    bool IsAvailable() const override { return false; }
    void Initialize() override;
    void Deinitialize() override;
    std::shared_ptr<IAd> GetAdForPlacement(const std::string&) override { return nullptr; }
    // Replaces the earlier entries, where the queue-based controllers append to theirs.
    void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) override { entries_ = entries; }
    bool IsAdAvailableForPlacement(const std::string&) override { return false; }
    void AdvanceQueue(const std::string&) override {}

    void SetMoreGamesData(const std::string& contentUrl, const AdInfoMap& adInfos) override;
    // Shares ownership, so the click target lives at least as long as it is stored here.
    void SetClickTarget(std::shared_ptr<IClickTarget> clickTarget) override { clickTarget_ = std::move(clickTarget); }

    bool IsCurrentlyDisplayingFullscreenAd() const override { return false; }

    bool IsInitialized() const { return isInitialized_; }
    // Null until a target is set. The reference follows the member, so copy the pointer to keep a
    // target across a later SetClickTarget.
    const std::shared_ptr<IClickTarget>& ClickTarget() const { return clickTarget_; }
    const std::string& ContentUrl() const { return contentUrl_; }
    const AdInfoMap& AdInfos() const { return adInfos_; }
    // Earlier changes are not replayed: a hook set after Initialize hears only of what follows. An
    // empty function turns the reports off.
    void SetLifecycleHook(LifecycleHook hook) { hook_ = std::move(hook); }

private:
    bool isInitialized_ = false;
    std::vector<WaterfallEntry> entries_;
    std::string contentUrl_;
    AdInfoMap adInfos_;
    std::shared_ptr<IClickTarget> clickTarget_;
    LifecycleHook hook_;
};

}  // namespace Lumora::CrossPromo
