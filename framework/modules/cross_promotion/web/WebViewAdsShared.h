#pragma once
#include <map>
#include <memory>

#include "framework/modules/cross_promotion_interface/model/AdUnit.h"

namespace Lumora::CrossPromo {

namespace Android {
class AndroidCallbackHandler;
}
class BannerController;
class MoreGamesController;
class WebViewFullscreenController;

// The web-view units' static state, kept per framework set-up so every test
// world starts fresh: the receivers of the plug-in's events, the banner's one
// listener, its plug-in start and its size, the More Games page's receiver.
struct WebViewAdsShared {
    BannerController* bannerController = nullptr;
    std::map<AdUnit, WebViewFullscreenController*> fullscreenControllers;
    std::shared_ptr<Android::AndroidCallbackHandler> bannerCallbackHandler;
    bool bannerPluginInitialized = false;
    float supportedBannerWidth = 0.0f;
    float supportedBannerHeight = 0.0f;
    MoreGamesController* moreGamesController = nullptr;

    static WebViewAdsShared& Current();
};

}  // namespace Lumora::CrossPromo
