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
    using WeakFactory = std::weak_ptr<::Lumora::TesterGUI::IElementFactory>;

    void ShowUnit(const WeakFactory& factory, CrossPromo::AdUnit unit);
    void ShowBanner(const WeakFactory& factory);
    void HideBanner();
    // A report: a label at the end of the panel (while it exists) and an info line.
    static void Report(const WeakFactory& factory, const std::string& message);
    static void Subscribe(CrossPromo::IAd& ad, const WeakFactory& factory, const std::string& prefix);

    std::string placement_ = "default";
    std::shared_ptr<CrossPromo::CrossPromoService> service_;
    std::shared_ptr<CrossPromo::Banner> banner_;
};

}  // namespace Lumora::Advertisements::CrossPromoProvider
