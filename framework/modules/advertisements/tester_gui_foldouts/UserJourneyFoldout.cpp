/*
 * Fills the panel with a single copyable line, the device id from the attribution service. When
 * the service or the factory is missing, the panel stays empty and no error is raised.
 */
#include "framework/modules/advertisements/tester_gui_foldouts/UserJourneyFoldout.h"

#include "framework/modules/appsflyer_sdk/IAttributionService.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Advertisements::UserJourney {

void UserJourneyFoldout::FillContent(const std::shared_ptr<::Lumora::TesterGUI::IElementFactory>& factory) {
    auto attribution = Core::GetService<Attribution::IAttributionService>();
    if (!attribution || !factory) return;
    factory->AddCopiableValue("User Id", attribution->UniqueDeviceId());
}

}  // namespace Lumora::Advertisements::UserJourney
