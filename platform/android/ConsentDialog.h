#pragma once
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Engine {
class World;
}

namespace Platform::Android {

// The consent platform's panel: an overlay canvas "ConsentDialog" above the
// HUD with a bottom sheet over the lower quarter of the screen (taps are
// blocked over the sheet only), a short text and the buttons "AcceptAll",
// "DenyAll" and, on the second layer, "Close". Main thread only.
class ConsentDialog {
public:
    static constexpr const char* CanvasName = "ConsentDialog";
    static constexpr int SortingOrder = 1000;
    enum class Choice { AcceptAll, DenyAll, Close };

    // Replaces a panel already shown; `onChoice` runs once, after the panel is gone.
    void Show(Engine::World& world, const std::string& text, bool secondLayer, std::function<void(Choice)> onChoice);
    void Hide();
    bool IsShown() const { return static_cast<bool>(canvas_); }

private:
    void Press(Choice choice);

    Engine::Ref<Engine::GameObject> canvas_;
    std::function<void(Choice)> onChoice_;
};

}  // namespace Platform::Android
