#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Platform::Android {

// The web view's page drawn above the game: a canvas from the packaged
// templates "Platform/WebViewPage" (full screen) and "Platform/WebViewBanner",
// with the page's title, "Install", one "Install <app>" per app entry and,
// full screen, "Close". Its view refreshes the rewarded countdown each frame.
// Main thread.
class WebViewPageCanvas final : public Engine::Component {
public:
    struct Wiring {
        std::function<void()> install;
        std::function<void(const std::string& platformId)> app;
        std::function<void()> close;
        // Each frame: the text of "rewardText" (empty: none).
        std::function<std::string()> rewardText;
    };

    // Null (after an error line) when the template cannot be read.
    static Engine::GameObject* Build(Engine::World& world, bool banner, const std::string& canvasName,
                                     const std::string& title, const std::vector<std::string>& apps, Wiring wiring);

    void Update() override;

private:
    Wiring wiring_;
};

}  // namespace Platform::Android
