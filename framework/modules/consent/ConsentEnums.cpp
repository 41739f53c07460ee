/*
 * Gives consent types and statuses a readable name for log lines and messages.
 */
#include <string>

#include "framework/modules/consent/ConsentStatus.h"
#include "framework/modules/consent/ConsentType.h"

namespace Lumora::Privacy {

std::string ToString(ConsentType type) {
    switch (type) {
        case ConsentType::None: return "None";
        case ConsentType::Legal: return "Legal";
        case ConsentType::AdvertisingIdentifier: return "AdvertisingIdentifier";
        // Legal (1) combined with AdvertisingIdentifier (2) is 3, so a mask of both prints as
        // "All".
        case ConsentType::All: return "All";
    }
    // Reached only by a value without an enumerator, such as a cast 4, which prints "4".
    return std::to_string(static_cast<int>(type));
}

std::string ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::Granted: return "Granted";
        case ConsentStatus::Denied: return "Denied";
        case ConsentStatus::Unavailable: return "Unavailable";
    }
    return std::to_string(static_cast<int>(status));
}

}  // namespace Lumora::Privacy
