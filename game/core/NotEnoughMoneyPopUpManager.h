#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ButtonStateType.h"

#include <functional>
#include <string_view>

namespace Game {

// The "not enough cash / gems" popup and the short floating messages that
// rise over the screen ("MaxedOut!", "AD Not Available!", "Mechanic Is Busy!").
class NotEnoughMoneyPopUpManager : public Engine::Component {
public:
    static inline NotEnoughMoneyPopUpManager* notEnoughMoneyPopUp = nullptr;
    static NotEnoughMoneyPopUpManager* Instance() { return notEnoughMoneyPopUp; }

    static constexpr float FloatingRise = 250.0f;
    static constexpr float FloatingFadeIn = 0.05f;
    static constexpr float FloatingFadeOut = 0.25f;
    static constexpr float PopupFadeIn = 0.15f;

    Engine::Ref<Engine::Text> notEnoughMoneyText;
    Engine::Ref<Engine::RectTransform> notEnoughMoneyTextRT;
    // Its height places the mechanic message.
    Engine::Ref<Engine::Transform> centerPoint;
    Engine::Ref<Engine::CanvasGroup> notEnoughPopupCanvas;
    Engine::Ref<Engine::GameObject> cashPack;
    Engine::Ref<Engine::GameObject> gemsPack;
    Engine::Ref<Engine::Text> notenoughText;
    Engine::Ref<Engine::Image> notEnoughMoneyImage;
    Engine::Ref<Engine::Image> notEnoughGemsImage;
    // Closes every other open panel, keeping this popup; wired by the scene.
    std::function<void()> closeAllPanels;

    void Awake() override;
    void OnDestroy() override;

    // CASH and GEMS open the popup, MAXED shows "MaxedOut!" at the position's
    // height, RV and COIN show nothing.
    void ShowPopUp(ButtonStateType type, Engine::Vector3 position);
    void ShowRVNotAvailablePopUp(Engine::Vector3 position);
    void ShowMechanicIsBusyPopUp();

private:
    void ShowNotEnough(bool cash);
    // Restarts the floating label: shown at the height, rising for `rise`
    // seconds and fading out after `fadeDelay`.
    void ShowFloatingMessage(std::string_view message, float height, float rise, float fadeDelay);
};

}  // namespace Game
