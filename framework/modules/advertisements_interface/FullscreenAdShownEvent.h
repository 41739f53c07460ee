/*
 * Defines an event that carries no data; its type is the whole message.
 */
#pragma once
#include "framework/modules/advertisements_interface/IAdEvent.h"

namespace Lumora::Advertisements::Events {

class FullscreenAdShownEvent : public IAdEvent {};

}  // namespace Lumora::Advertisements::Events
