#pragma once

namespace Engine {
class World;
}

namespace App {

// Once a simulated second: a cross-promotion page of the web view gets
// closed (the rewarded one once it reads "Reward earned"); its "Install" is
// never pressed.
class WebViewPageCloseAction {
public:
    static constexpr const char* InterstitialPrefix = "WebView Interstitial/";
    static constexpr const char* RewardedPrefix = "WebView Rewarded/";

    bool operator()(Engine::World& world);

private:
    double next_ = 0.0;
};

}  // namespace App
