#pragma once

namespace Engine {
class World;
}

namespace App {

// When videos pay, as a player who wants the VIP's bigger bill does: with no
// panel, popup or video on screen, once a second a world target that shows
// the VIP marker and the patience bar (a VIP waiting for acceptance) is
// tapped; the offers action, asked before this one, then takes the VIP's
// popup with its video and closes it if it still shows. Decides only from
// what `screen` lists; without videos the popup would only be closed.
class VipAction {
public:
    explicit VipAction(bool videos) : videos_(videos) {}
    bool operator()(Engine::World& world);

    // A panel or popup is on screen: a close button is listed, or the side panel's indicators.
    static bool PanelShown(Engine::World& world);

private:
    bool videos_;
    double next_ = 0.0;
};

}  // namespace App
