#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <functional>
#include <string_view>

namespace Engine {
class RectTransform;
}

namespace Game {

class CanvasGroupDoFader;
class TypeWriter;

// The one narrator box every tutorial speaks through.
class NarratorChatBox : public Engine::Component {
public:
    static inline NarratorChatBox* narratorChatBox = nullptr;

    static constexpr Engine::Vector2 MiddlePosition{0.0f, 600.0f};
    static constexpr Engine::Vector2 LowPosition{0.0f, 275.0f};

    Engine::Ref<CanvasGroupDoFader> canvasGroupDoFader;
    Engine::Ref<TypeWriter> typeWriter;
    Engine::Ref<Engine::RectTransform> panel;

    void Awake() override;
    void OnDestroy() override;

    void OpenOrClosePanel(bool open, bool dontFadeHUDButtons, bool movePanelsUp, bool middle);
    void ShowTextInChatBox(std::string_view textToShow, std::function<void()> callBack, bool dontFadeHUDButtons,
                           bool movePanelsUp, bool middle, bool needtoShowTaptoContinue);
    void SetPanelAnchorPosition(Engine::Vector3 target);
    // Taps are ignored (neither completing nor continuing) until the next text.
    void DisableChatSkip();
    // Open: shown and not faded out.
    bool IsOpen() const;

private:
    bool open_ = false;
};

}  // namespace Game
