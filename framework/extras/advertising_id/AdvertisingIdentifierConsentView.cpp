/*
 * Answers a consent request by awaiting the identifier service and wrapping its status in one
 * consent; a missing service gives an error result, while a failed fetch is not caught here.
 */
#include "framework/extras/advertising_id/AdvertisingIdentifierConsentView.h"

#include <stdexcept>
#include <string>

#include "framework/extras/advertising_id/IAdvertisingIdService.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::Privacy {

Engine::Task<ConsentViewResult> AdvertisingIdentifierConsentView::Show() {
    auto service = Core::GetService<AdvertisingId::IAdvertisingIdService>();
    if (!service) co_return ConsentViewResult(std::string("The advertising identifier service is not running."));
    const AdvertisingId::AdvertisingIdInfo info = co_await service->GetAdvertisingIdInfoAsync();
    co_return ConsentViewResult({Consent(ConsentType::AdvertisingIdentifier, info.ConsentStatus())});
}

// Not a coroutine, so the exception leaves the call itself and not a returned task.
Engine::Task<ConsentViewResult> AdvertisingIdentifierConsentView::ShowLegalConsentManagement() {
    throw std::logic_error("AdvertisingIdentifierConsentView does not implement ShowLegalConsentManagement.");
}

}  // namespace Lumora::Privacy
