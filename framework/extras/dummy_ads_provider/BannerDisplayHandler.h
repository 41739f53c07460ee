/*
 * Declares the simulated banner's display, which keeps no separate flag for being visible: the
 * life of its GUI pass subscription says so. The provider that owns it listens to its three events
 * to move its own state.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/imgui/GuiStyle.h"
#include "framework/extras/dummy_ads_provider/IAdDisplayHandler.h"

namespace Lumora::Advertisements::DummyProvider {

// The simulated banner: a coloured box with a "click" button near the bottom
// of the screen, drawn in every GUI pass while shown.
class BannerDisplayHandler : public IAdDisplayHandler {
public:
    // All three are fractions of the screen: height and bottom margin of its height, the
    // horizontal margin of its width on either side.
    static constexpr float BannerHeight = 0.09f;
    static constexpr float BannerHorizMargin = 0.11f;
    static constexpr float BannerBottomMargin = 0.01f;

    explicit BannerDisplayHandler(bool isCrossPromo) : isCrossPromo(isCrossPromo) {}

    Engine::Event<>& Shown() override { return shown; }
    Engine::Event<>& Clicked() override { return clicked; }
    Engine::Event<>& Hidden() override { return hidden; }
    void SetConfig(std::shared_ptr<DummyAdConfiguration> value) override { configuration = std::move(value); }
    void ShowAd(const std::string& placement) override;
    void HideAd() override;
    void Deinitialize() override;

    bool IsShown() const { return drawing.Connected(); }

private:
    void Draw();

    bool isCrossPromo;
    // Counts ShowAd calls on this handler; the box prints it as the impression number.
    int adCount = 0;
    std::shared_ptr<DummyAdConfiguration> configuration;
    // Real time since start-up at the last ShowAd that found a world, in seconds.
    double showTime = 0.0;
    // Both styles are empty until the first Draw that finds a world.
    std::optional<Engine::GuiStyle> boxStyle;
    std::optional<Engine::GuiStyle> labelStyle;
    Engine::Subscription drawing;
    Engine::Event<> shown;
    Engine::Event<> clicked;
    Engine::Event<> hidden;
};

}  // namespace Lumora::Advertisements::DummyProvider
