#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {
class RawImage;
class Texture;
}  // namespace Engine

namespace Lumora::CrossPromo {
class EmbeddedSquare;
}

namespace Lumora::CrossPromo::Samples {

// How a game drives an embedded square: a square texture shown by a raw
// image, an ad asked for whenever one is available and none is showing, a tap
// on the image is the ad's click. Sits on the object that takes the taps.
class NativeAdVideoPlayer final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    NativeAdVideoPlayer() = default;
    // Holds an ad and a lent texture of its own: never copied.
    NativeAdVideoPlayer(const NativeAdVideoPlayer&) = delete;

    // Empty: "default".
    std::string placement;
    int renderTextureResolution = 512;
    Engine::Ref<Engine::RawImage> rawImage;

    const std::shared_ptr<Engine::Texture>& renderTexture() const { return renderTexture_; }
    bool isShowingAd() const { return isShowingAd_; }
    const std::shared_ptr<EmbeddedSquare>& currentAd() const { return currentAd_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerClick(const Engine::PointerEventData& eventData) override;

private:
    std::string Placement() const { return placement.empty() ? std::string("default") : placement; }
    void ShowAd();
    void OnShown();
    void OnHideAd();

    std::shared_ptr<Engine::Texture> renderTexture_;
    bool isShowingAd_ = false;
    bool isInOnDestroy_ = false;
    std::shared_ptr<EmbeddedSquare> currentAd_;
    Engine::Subscription shown_;
};

}  // namespace Lumora::CrossPromo::Samples
