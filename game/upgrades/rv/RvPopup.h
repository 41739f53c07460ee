#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/kit/CanvasGroupDoFader.h"
#include "game/upgrades/rv/RvVideoRequest.h"

namespace Game {

// The common flow of an offer popup: it fades in over the game, sells its
// reward for a watched video or for gems and fades out; the fade-out's end
// hides it. Each offer names itself and grants its reward.
class RvPopup : public Engine::Component {
public:
    static constexpr std::int64_t DefaultGemsCost = 15;

    Engine::Ref<CanvasGroupDoFader> canvasGroupDoFader;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Button> videoButton;
    Engine::Ref<Engine::Button> gemsButton;  // none for video-only offers
    Engine::Ref<Engine::Button> closeButton;
    std::int64_t gemsCost = DefaultGemsCost;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void VideoButtonClicked();
    void GemsButtonClicked();
    void FadeOut();

    // The design event's name after "rv:" or "gems:".
    virtual std::string_view OfferName() const = 0;

protected:
    virtual void Grant() = 0;
    // What a video answer does beyond the common flow (true: watched).
    virtual void OnVideoAnswered(bool watched);
    virtual void OnVideoAsked() {}
    // After a paid grant's event and fade-out.
    virtual void AfterGrant() {}
    virtual bool GemsAffordable() const;
    // Where "AD Not Available!" rises from.
    virtual Engine::Vector3 NoticePosition() const;
    void RefreshGemsButton();
    // The double-speed offers hide at once after any video answer.
    bool hidesOnVideoAnswer = false;
    void SendEvent(std::string_view prefix) const;
    // True while a gem purchase grants.
    bool paidWithGems_ = false;

private:
    Engine::Subscription gemsChanged_;
    Engine::Subscription fadedOut_;
    RvVideoRequest video_;
};

}  // namespace Game
