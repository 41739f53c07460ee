#pragma once
#include <memory>
#include <string>

#include "framework/modules/cross_promotion_interface/model/AdUnit.h"
#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::CrossPromo {
class Banner;
class CrossPromoService;
class IAd;
}  // namespace Lumora::CrossPromo

namespace Lumora::Advertisements::CrossPromoProvider {

// The "Cross-Promotion" tool panel: a placement to pick, each unit's ad shown
// straight from the cross-promotion service (past the ad layer), the banner
// shown and hidden, and each unit's availability. Main thread.
class CrossPromoTesterGUIFoldout final : public ::Lumora::TesterGUI::ITesterGUIFoldout {
public:
    static constexpr const char* Tag = "[CrossPromoTesterGUI]";

    std::string Name() const override { return "Cross-Promotion"; }
    void FillContent(const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& factory) override;

    // The unit as the enumeration spells it.
    static const char* UnitName(CrossPromo::AdUnit unit);

private:
    void ShowUnit(const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& factory, CrossPromo::AdUnit unit);
    void ShowBanner(const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& factory);
    void HideBanner();
    // A report: a label at the end of the panel and an info line.
    static void Subscribe(CrossPromo::IAd& ad, const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& factory,
                          const std::string& prefix);

    std::string placement_ = "default";
    std::shared_ptr<CrossPromo::CrossPromoService> service_;
    std::shared_ptr<CrossPromo::Banner> banner_;
};

}  // namespace Lumora::Advertisements::CrossPromoProvider
