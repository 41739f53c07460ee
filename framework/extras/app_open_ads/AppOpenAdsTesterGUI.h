#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora {
class IAppOpenAdsService;
}

namespace Lumora::Advertisements::AppOpenAds {

// The "App Open Ads" tool panel: show, load and reset the app-open ad, switch
// it off, and watch its readiness and conditions.
class AppOpenAdsTesterGUI : public ::Lumora::TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "App Open Ads"; }
    void FillContent(const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& factory) override;

private:
    std::shared_ptr<IAppOpenAdsService> service;
};

}  // namespace Lumora::Advertisements::AppOpenAds
