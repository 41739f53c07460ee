#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/upgrades/rv/RvVideoRequest.h"

namespace Game {

// A small offer button at the right edge: it slides in when shown, a tap
// asks for a video and the button hides itself after the answer.
class RvSideButton : public Engine::Component {
public:
    static constexpr float SlideOffset = 350.0f;
    static constexpr float SlideSeconds = 0.25f;

    Engine::Ref<Engine::RectTransform> thisRT;
    Engine::Ref<Engine::Button> button;

    void Start() override;
    void OnEnable() override;

    virtual void Clicked();
    // False while the scheduler must not draw this button.
    virtual bool CanBeOffered() const { return true; }
    // The design event's name after "rv:" or "gems:"; empty sends none.
    virtual std::string_view OfferName() const = 0;

protected:
    virtual void Grant() = 0;
    void OnVideoAnswered(bool watched);
    void SendEvent(std::string_view prefix) const;
    Engine::Vector3 NoticePosition() const { return transform().position(); }

private:
    RvVideoRequest video_;
};

}  // namespace Game
