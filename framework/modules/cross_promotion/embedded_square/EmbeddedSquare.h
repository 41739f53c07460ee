#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tasks/Task.h"
#include "framework/modules/cross_promotion/queue_data/DisplayedAdInfo.h"
#include "framework/modules/cross_promotion_interface/ad/IAd.h"

namespace Engine {
class GameObject;
class Texture;
class VideoPlayerComponent;
}  // namespace Engine

namespace Lumora::CrossPromo {

// A campaign video played by an engine video player into a texture the game
// shows where it likes. With the defaults, each video's end plays the queue's
// next one in the same player (an impression each); a hidden square is
// finished for good. Made by the service (always as a shared object); main
// thread, except Show, which may come from any thread.
class EmbeddedSquare : public IAd, public std::enable_shared_from_this<EmbeddedSquare> {
public:
    using HideHandler = std::function<void(EmbeddedSquare&)>;
    static constexpr const char* DisposedMessage =
        "This ad is disposed and should no longer be used. Request new ad through the service.";

    EmbeddedSquare(std::string assetUrl, bool isVideo, CrossPromo::DisplayedAdInfo info);
    ~EmbeddedSquare() override;
    EmbeddedSquare(const EmbeddedSquare&) = delete;
    EmbeddedSquare& operator=(const EmbeddedSquare&) = delete;

    Engine::SyncEvent<>& Shown() override { return shown_; }
    Engine::SyncEvent<>& Hidden() override { return hidden_; }
    Engine::SyncEvent<>& ShowFailed() override { return showFailed_; }
    Engine::SyncEvent<>& Clicked() override { return clicked_; }
    // The square's own record: flags set on it are seen by every holder.
    std::shared_ptr<IAdInfo> DisplayedAdInfo() const override { return info_; }

    // Plays the video into `targetTexture` with a player on `host`; `hideElementDisplayingAd`
    // is told when the square hides, so the game hides what shows the texture.
    void Show(std::shared_ptr<Engine::Texture> targetTexture, Engine::GameObject* host,
              HideHandler hideElementDisplayingAd);
    // Not supported: a square needs its texture, host and hide handler.
    void Show() override;
    void Click() override;
    void Hide() override;
    void Destroy() override { Hide(); }
    // The impression, when the show leaves it to the game (AutoExecuteImpression off).
    void Impress() override;
    void AddTrackingParam(const std::string& key, std::optional<std::string> value) override;

    bool AutoExecuteImpression() const { return autoExecuteImpression_; }
    void SetAutoExecuteImpression(bool value) { autoExecuteImpression_ = value; }
    // At a video's end, play the queue's next creative.
    bool AutoDisplayNextCreation() const { return autoDisplayNextCreation_; }
    void SetAutoDisplayNextCreation(bool value) { autoDisplayNextCreation_ = value; }
    // Without the next creation: loop the video (true) or hide at its end.
    bool LoopCreationInManualMode() const { return loopCreationInManualMode_; }
    void SetLoopCreationInManualMode(bool value) { loopCreationInManualMode_ = value; }

    const std::string& AssetUrl() const { return assetUrl_; }
    bool IsVideo() const { return isVideo_; }
    bool IsDestroyed() const { return isDestroyed_; }
    bool IsClickPending() const { return currentClickTask_.Valid(); }
    // The player on the host while shown; null before the first show and after Hide.
    Engine::VideoPlayerComponent* VideoPlayer() const;

protected:
    // The click's tracking and store opening, through the service; an empty task without one.
    virtual Engine::Task<bool> StartClick();

private:
    bool CanBeUsed() const;
    void ShowInternal();
    void SendImpression();
    void OnVideoEnded(Engine::VideoPlayerComponent& player);
    void Next();
    static Engine::Task<void> WaitForClick(std::shared_ptr<EmbeddedSquare> self, Engine::Task<bool> click,
                                           std::shared_ptr<CrossPromo::DisplayedAdInfo> clickedInfo);
    static Engine::Task<void> NextAfterDelay(std::shared_ptr<EmbeddedSquare> self, float seconds);

    std::string assetUrl_;
    bool isVideo_ = true;
    std::shared_ptr<CrossPromo::DisplayedAdInfo> info_;
    bool isDestroyed_ = false;
    bool autoExecuteImpression_ = true;
    bool autoDisplayNextCreation_ = true;
    bool loopCreationInManualMode_ = true;
    // One impression per creative, whoever sends it.
    bool creativeImpressed_ = false;
    Engine::SyncEvent<> shown_;
    Engine::SyncEvent<> hidden_;
    Engine::SyncEvent<> showFailed_;
    Engine::SyncEvent<> clicked_;
    Engine::Ref<Engine::VideoPlayerComponent> videoPlayer_;
    Engine::Ref<Engine::GameObject> host_;
    std::shared_ptr<Engine::Texture> renderTexture_;
    HideHandler hideElementDisplayingAd_;
    Engine::Task<bool> currentClickTask_;
};

}  // namespace Lumora::CrossPromo
