/*
 * Builds the tester panel's buttons for starting the Facebook SDK, logging in, asking for the
 * login state and logging out. FillContent captures one weak handle to the service in each button,
 * and a press turns it into a strong one through ServiceFor before calling the service.
 */
#include "framework/garnisher/facebook_sdk/FacebookFoldout.h"

#include <vector>

#include "engine/text/NumberFormat.h"
#include "framework/garnisher/facebook_sdk/IFacebookService.h"
#include "framework/modules/foundation/Log.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Facebook {

void FacebookFoldout::FillContent(const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& factory) {
    if (!factory) return;
    // Weak, so the buttons do not keep the service alive after it has been shut down.
    const std::weak_ptr<IFacebookService> service = ::Core::GetService<IFacebookService>();

    auto initialize = factory->GetSubFactory("Initialize");
    initialize->AddButton("Initialize", [service] {
        if (auto sdk = ServiceFor(service, "Initialize")) sdk->InitializeSdk();
    });

    auto login = factory->GetSubFactory("Login");
    login->AddButton("Is Login In", [service] {
        if (auto sdk = ServiceFor(service, "Is Login In"))
            Log::InfoFormat("FACEBOOK LOGGED IN? :: {0}", Engine::TextFormat::BoolText(sdk->IsLoggedIn()));
    });
    login->AddButton("Login", [service] {
        auto sdk = ServiceFor(service, "Login");
        // An empty permission list is passed, so the panel asks for no permission by name. The
        // callback captures nothing and can run after the panel is gone.
        if (!sdk) return;
        // The result's text form shows the tokens' lengths only: the log may be kept in files.
        sdk->FacebookLogin(std::vector<std::string>{}, [](const LoginResult& result) {
            Log::InfoFormat("FACEBOOK LOGGED IN? :: {0} whole result {1}", Engine::TextFormat::BoolText(result.IsLoggedIn),
                            result.ToString());
        });
    });
    login->AddButton("Logout", [service] {
        if (auto sdk = ServiceFor(service, "Logout")) sdk->FacebookLogout();
    });
}

// The returned pointer keeps the service alive for the length of the press; callers have to test
// it for null.
std::shared_ptr<IFacebookService> FacebookFoldout::ServiceFor(const std::weak_ptr<IFacebookService>& service,
                                                              const char* button) {
    if (auto sdk = service.lock()) return sdk;
    Log::WarningFormat("FacebookFoldout :: {0} :: no Facebook service runs, nothing done", button);
    return nullptr;
}

}  // namespace Lumora::Facebook
