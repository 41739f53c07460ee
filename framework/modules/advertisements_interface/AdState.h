#pragma once
#include <cstdint>
#include <ostream>
#include <string_view>

namespace Lumora::Advertisements {

// The state of a provider (and, through its current provider, of a controller).
enum class AdState : std::int32_t {
    PreInitialization = 0,
    Preparing = 1,
    PrepareFailed = 2,
    Ready = 3,
    WillShow = 4,
    Showing = 5,
    ShowFailed = 6,
    Clicked = 7,
    Hidden = 8,
    Finished = 9,
    Default = 10,
};

// The member's name, as logs print it; a value outside the list prints its number.
std::string_view ToString(AdState state);
std::ostream& operator<<(std::ostream& out, AdState state);

}  // namespace Lumora::Advertisements
