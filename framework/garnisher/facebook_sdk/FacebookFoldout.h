#pragma once
#include <memory>
#include <string>

#include "framework/modules/tester_gui_interface/ITesterGUIFoldout.h"

namespace Lumora::Facebook {

class IFacebookService;

// The "Facebook" tool panel: starts the social SDK and logs in and out as a
// tester would. The service is looked up when the content is filled and
// reached weakly; without it each press says so and does nothing.
class FacebookFoldout : public ::Lumora::TesterGUI::ITesterGUIFoldout {
public:
    std::string Name() const override { return "Facebook"; }
    void FillContent(const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& factory) override;

private:
    // The service, or null after the warning that the press does nothing.
    static std::shared_ptr<IFacebookService> ServiceFor(const std::weak_ptr<IFacebookService>& service,
                                                        const char* button);
};

}  // namespace Lumora::Facebook
