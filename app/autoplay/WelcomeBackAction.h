#pragma once

namespace Engine {
class World;
}

namespace App {

// The welcome-back panel: ask for the video, and take the plain amount when
// the panel is still open a second later.
class WelcomeBackAction {
public:
    static constexpr const char* PanelId = "HUD/WelcomeBack";
    static constexpr const char* VideoClaimId = "HUD/WelcomeBack/ClaimVideo";
    static constexpr const char* ClaimId = "HUD/WelcomeBack/Claim";

    bool operator()(Engine::World& world);

private:
    bool videoAsked_ = false;
    double next_ = 0.0;
};

}  // namespace App
