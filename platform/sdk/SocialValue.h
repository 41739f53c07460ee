#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace Platform {

// A value of a social app event's parameter.
using SocialValue = std::variant<std::string, std::int64_t, double, bool>;

}  // namespace Platform
