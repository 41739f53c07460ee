/*
 * Raises the facade's back-from-background event when a pause ends; a beginning pause raises
 * nothing.
 */
#include "framework/garnisher/orvex_facade/OrvexComponent.h"

#include "framework/garnisher/orvex_facade/Orvex.h"

namespace Lumora {

void OrvexComponent::OnApplicationPause(bool paused) {
    if (!paused) Orvex::BackFromBackgroundEvent.Invoke();
}

}  // namespace Lumora
