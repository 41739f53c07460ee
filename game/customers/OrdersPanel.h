#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <cstdint>
#include <vector>

namespace Game {

class CanvasGroupDoFader;
class UITabSwitcher;

// The Orders panel: drone deliveries on tab 0 and the drive-thru on tab 1,
// opened from the HUD or a channel's pop-up on the tab asked for.
class OrdersPanel : public Engine::Component {
public:
    static constexpr std::int32_t DroneTab = 0;
    static constexpr std::int32_t DriveThruTab = 1;

    static inline OrdersPanel* ordersPanel = nullptr;
    static OrdersPanel* Instance() { return ordersPanel; }

    Engine::Ref<CanvasGroupDoFader> canvasGroupDoFader;
    Engine::Ref<UITabSwitcher> uITabSwitcher;
    // By tab index; and the close button.
    std::vector<Engine::Ref<Engine::Button>> tabButtons;
    Engine::Ref<Engine::Button> closeButton;

    void Awake() override;
    void OnDestroy() override;

    void Open(std::int32_t tab);
    void Close();
    bool IsOpen() const;
};

}  // namespace Game
