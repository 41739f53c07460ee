#pragma once
#include "framework/modules/cross_promotion/tracking/TrackingEvents.h"

namespace Lumora::CrossPromo::Android {

// Adds the advertising identifier and the system's version to the macros.
class TrackingEventsAndroid : public TrackingEvents {
public:
    static constexpr const char* GaidMacro = "{GAID}";

    using TrackingEvents::TrackingEvents;
    ReplaceMap BuildReplaceMap() const override;
};

}  // namespace Lumora::CrossPromo::Android
