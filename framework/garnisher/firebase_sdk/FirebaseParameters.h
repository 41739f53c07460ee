#pragma once
#include <cstdint>
#include <string>
#include <variant>

#include "framework/modules/foundation/OrderedDictionary.h"

namespace Lumora::Firebase {

// An event parameter's value. Unsigned and narrow kinds are accepted from
// callers but have no bundle form: they are left out of the event.
using FirebaseParameterValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string,
                                            std::uint32_t, std::uint64_t, char>;
// Event parameters in the order they were added.
using FirebaseParameters = Utility::OrderedDictionary<FirebaseParameterValue>;

}  // namespace Lumora::Firebase
