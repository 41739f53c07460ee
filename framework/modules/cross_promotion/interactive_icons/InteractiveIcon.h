#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/tasks/Task.h"
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"
#include "framework/modules/cross_promotion_interface/ad/IAd.h"

namespace Engine {
class Texture;
}

namespace Lumora::CrossPromo::InteractiveIconsUI {
class IconDisplay;
}

namespace Lumora::CrossPromo::InteractiveIcons {

class InteractiveIconsController;
struct IconsControllerLink;

// The icon picture of one promoted app, for the game to draw where it likes
// once Shown arrives (Tex). Each Show loads the picture afresh; Destroy lets
// its app be handed out again. Main thread.
class InteractiveIcon : public IAd, public std::enable_shared_from_this<InteractiveIcon> {
public:
    InteractiveIcon(std::string id, std::string asset, CrossPromo::DisplayedAdInfo adInfo,
                    std::weak_ptr<IconsControllerLink> controller);
    ~InteractiveIcon() override;
    InteractiveIcon(const InteractiveIcon&) = delete;
    InteractiveIcon& operator=(const InteractiveIcon&) = delete;

    Engine::SyncEvent<>& Shown() override { return shown_; }
    Engine::SyncEvent<>& Hidden() override { return hidden_; }
    Engine::SyncEvent<>& ShowFailed() override { return showFailed_; }
    Engine::SyncEvent<>& Clicked() override { return clicked_; }
    // A copy of the icon's record.
    std::shared_ptr<IAdInfo> DisplayedAdInfo() const override { return adInfo_.AsAdInfo(); }

    // Makes a new display, which loads the picture.
    void Show() override;
    // Tracks the click and opens the store; not awaited.
    void Click() override;
    void Hide() override;
    void Destroy() override;
    // Once per icon; the queue moved on when the icon was made.
    void Impress() override;
    void AddTrackingParam(const std::string& key, std::optional<std::string> value) override;

    // The loaded picture; the warnings "Texture is not available before Show." or
    // "Texture has not been loaded yet." and null while there is none.
    std::shared_ptr<Engine::Texture> Tex() const;
    bool IsReady() const { return Tex() != nullptr; }
    bool IsVisible() const { return isVisible_; }
    bool IsUnloaded() const { return isUnloaded_; }
    const std::string& Id() const { return id_; }
    const std::string& Asset() const { return asset_; }
    const CrossPromo::DisplayedAdInfo& Info() const { return adInfo_; }
    // The display of the last Show; null before.
    InteractiveIconsUI::IconDisplay* Display() const { return iconDisplay_.get(); }

private:
    void OnLoaded(bool loaded);
    static Engine::Task<void> ClickAsync(std::shared_ptr<InteractiveIcon> self);

    std::string id_;
    std::string asset_;
    CrossPromo::DisplayedAdInfo adInfo_;
    std::unique_ptr<InteractiveIconsUI::IconDisplay> iconDisplay_;
    bool impressionTracked_ = false;
    std::weak_ptr<IconsControllerLink> controller_;
    bool isVisible_ = false;
    bool isUnloaded_ = false;
    Engine::SyncEvent<> shown_;
    Engine::SyncEvent<> hidden_;
    Engine::SyncEvent<> showFailed_;
    Engine::SyncEvent<> clicked_;
};

}  // namespace Lumora::CrossPromo::InteractiveIcons
