#pragma once
#include <cstdint>
#include <string_view>

// Invariant-culture parsing with the C# Try* contract: true and the value, or
// false and `out` left unchanged. Surrounding white space is allowed.
namespace Engine::TextFormat {

// [ws][+|-]digits[ws]; out of range fails.
bool TryParseInt32(std::string_view text, std::int32_t& out);
bool TryParseInt64(std::string_view text, std::int64_t& out);

// [ws][+|-](digits[,digits...][.digits] | .digits)[(e|E)[+|-]digits][ws], or
// "NaN", "Infinity", "-Infinity" (any case). Correctly rounded for each type;
// a magnitude beyond the type gives infinity, as the runtime does.
bool TryParseDouble(std::string_view text, double& out);
bool TryParseFloat(std::string_view text, float& out);

// "True" / "False" in any case.
bool TryParseBool(std::string_view text, bool& out);

}  // namespace Engine::TextFormat
