/*
 * Hands out the web-view units' shared record by asking Core for it instead of owning a static.
 */
#include "framework/modules/cross_promotion/web/WebViewAdsShared.h"

#include "framework/modules/cross_promotion/android/AndroidCallbackHandler.h"
#include "framework/modules/services_facade/Core.h"

namespace Lumora::CrossPromo {

WebViewAdsShared& WebViewAdsShared::Current() { return Core::SetUpShared<WebViewAdsShared>(); }

}  // namespace Lumora::CrossPromo
