/*
 * Polls for an embedded-square ad, shows it in a temporary texture and goes back to polling once
 * it hides. ShowAd raises isShowingAd_ to stop the polling, and OnHideAd or a failed request
 * lowers it. The image gets its texture in Awake but is enabled only by the ad's Shown event.
 */
#include "framework/modules/cross_promotion/samples/NativeAdVideoPlayer.h"

#include "engine/core/World.h"
#include "engine/media/TemporaryTextures.h"
#include "engine/ui/RawImage.h"
#include "framework/modules/cross_promotion/CrossPromoService.h"
#include "framework/modules/cross_promotion/embedded_square/EmbeddedSquare.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo::Samples {

void NativeAdVideoPlayer::Awake() {
    const int side = renderTextureResolution;
    try {
        // When this throws, renderTexture_ stays null and Update never asks for an ad.
        renderTexture_ = world().GetSystem<Engine::TemporaryTextures>().GetTemporary(side, side, true);
    } catch (const std::invalid_argument& e) {
        Log::ErrorFormat("[CP] NativeAdVideoPlayer: no render texture: {0}", std::string(e.what()));
    }
    if (auto* image = rawImage.Get()) image->SetTexture(renderTexture_);
}

void NativeAdVideoPlayer::Update() {
    if (isShowingAd_ || !renderTexture_) return;
    auto service = ::Core::GetService<CrossPromoService>();
    if (service && service->IsAdAvailable(AdUnit::EmbeddedSquare, Placement())) ShowAd();
}

void NativeAdVideoPlayer::ShowAd() {
    Log::Info("[CP] Show Ad");
    isShowingAd_ = true;
    if (!currentAd_) {
        auto service = ::Core::GetService<CrossPromoService>();
        if (service) currentAd_ = service->GetAdAs<EmbeddedSquare>(AdUnit::EmbeddedSquare, Placement());
        if (!currentAd_) {
            // Available but not handed out: ask again next frame rather than stop for good.
            isShowingAd_ = false;
            return;
        }
    }
    // Subscribed before Show, so a Shown event raised during that call is not missed.
    shown_ = currentAd_->Shown().Subscribe([this] { OnShown(); });
    currentAd_->Show(renderTexture_, &gameObject(), [this](EmbeddedSquare&) { OnHideAd(); });
}

void NativeAdVideoPlayer::OnShown() {
    shown_.Reset();
    if (auto* image = rawImage.Get()) image->SetEnabled(true);
}

void NativeAdVideoPlayer::OnHideAd() {
    // Hiding the ad from OnDestroy can lead back here; the flag leaves the cleanup to OnDestroy.
    if (isInOnDestroy_) return;
    currentAd_.reset();
    isShowingAd_ = false;
    if (auto* image = rawImage.Get()) image->SetEnabled(false);
}

void NativeAdVideoPlayer::OnPointerClick(const Engine::PointerEventData&) {
    Log::Info("[CP] Clicked an ad");
    if (currentAd_) currentAd_->Click();
}

void NativeAdVideoPlayer::OnDestroy() {
    isInOnDestroy_ = true;
    // Moving the ad out empties currentAd_ before Hide runs, while the local pointer keeps the ad
    // alive through the call.
    if (auto ad = std::move(currentAd_)) {
        shown_.Reset();
        ad->Hide();
    }
    if (auto* image = rawImage.Get()) image->SetTexture(nullptr);
    // Released last, after the ad has been told to hide and the image has let go of the texture.
    if (renderTexture_) world().GetSystem<Engine::TemporaryTextures>().ReleaseTemporary(renderTexture_);
    renderTexture_.reset();
}

}  // namespace Lumora::CrossPromo::Samples
