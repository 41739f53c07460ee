/*
 * Gives the name of a fetch status for log text; a value outside the enumerators, such as one cast
 * from 7, gives "Unknown".
 */
#include "framework/garnisher/firebase_remote_config/FetchStatus.h"

namespace Lumora::Firebase {

const char* ToString(FetchStatus status) {
    switch (status) {
        case FetchStatus::Ready: return "Ready";
        case FetchStatus::Running: return "Running";
        case FetchStatus::Success: return "Success";
        case FetchStatus::Fail: return "Fail";
    }
    return "Unknown";
}

}  // namespace Lumora::Firebase
