/*
 * Turns ad states into text by using the state's number as an index into a table of names.
 */
#include "framework/modules/advertisements_interface/AdState.h"

#include <array>
#include <string>

namespace Lumora::Advertisements {

namespace {
// Position is the enum's value: Ready is 3 and stands fourth. A new or moved state has to change
// here too.
constexpr std::array<std::string_view, 11> AdStateNames = {"PreInitialization", "Preparing", "PrepareFailed", "Ready",
                                                            "WillShow",          "Showing",   "ShowFailed",    "Clicked",
                                                            "Hidden",            "Finished",  "Default"};
}  // namespace

std::string_view ToString(AdState state) {
    const auto index = static_cast<std::int32_t>(state);
    if (index < 0 || index >= static_cast<std::int32_t>(AdStateNames.size())) {
        // The returned view needs storage that outlives the call. Each thread has one buffer,
        // which its next out-of-range state overwrites, so copy the text to keep it.
        thread_local std::string number;
        number = std::to_string(index);
        return number;
    }
    return AdStateNames[static_cast<std::size_t>(index)];
}

std::ostream& operator<<(std::ostream& out, AdState state) { return out << ToString(state); }

}  // namespace Lumora::Advertisements
