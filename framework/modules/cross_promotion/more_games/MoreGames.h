/*
 * Holds the events, id and destroyed flag of one showing of the page. The game calls the IAd
 * methods, while the controller drives the Invoke methods from the plug-in's events.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "framework/modules/cross_promotion_interface/ad/IAd.h"

namespace Lumora::CrossPromo {

// The More Games page as the one ad its controller hands out; it closes only
// from the page itself.
class MoreGames final : public IAd {
public:
    MoreGames();

    Engine::SyncEvent<>& Shown() override { return shown_; }
    Engine::SyncEvent<>& Hidden() override { return hidden_; }
    Engine::SyncEvent<>& ShowFailed() override { return showFailed_; }
    Engine::SyncEvent<>& Clicked() override { return clicked_; }
    std::shared_ptr<IAdInfo> DisplayedAdInfo() const override;
    // Throws std::runtime_error once destroyed.
    void Show() override;
    void Click() override { clicked_.Invoke(); }
    void Hide() override {}
    // Only sets the flag: it closes nothing and raises no event. The controller's
    // GetAdForPlacement sees it and makes a new page object in place of this one.
    void Destroy() override { isDestroyed_ = true; }
    void Impress() override {}
    void AddTrackingParam(const std::string& key, std::optional<std::string> value) override;

    void InvokeShown();
    void InvokeShowFailed();
    void InvokeHidden();
    void InvokeClick() { clicked_.Invoke(); }

    // Made once in the constructor and given to the plug-in as the ad's id when the page opens.
    const std::string& Uid() const { return uid_; }
    bool IsDestroyed() const { return isDestroyed_; }

private:
    Engine::SyncEvent<> shown_;
    Engine::SyncEvent<> hidden_;
    Engine::SyncEvent<> showFailed_;
    Engine::SyncEvent<> clicked_;
    std::string uid_;
    bool isDestroyed_ = false;
};

}  // namespace Lumora::CrossPromo
