#pragma once
#include "engine/json/JsonResult.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Engine::Json {

using Tree = nlohmann::ordered_json;

// Compact text of a tree. Floating-point numbers are written as their shortest
// round-trip text (a whole number keeps ".0" so it reads back as a float);
// non-finite numbers have no JSON form and are written as null. A tree nested
// deeper than 512 levels throws std::length_error (no text can parse into one).
std::string Dump(const Tree& tree);

// Parses text into `out`; on broken text, or nesting deeper than 512 levels,
// `out` is untouched and the error says where.
JsonResult Parse(std::string_view text, Tree& out);

// The pieces Dump writes, for writers that produce text without a tree:
// a number as Dump writes a floating-point number, a string with escapes.
void AppendNumber(double value, std::string& out);
void AppendString(std::string_view text, std::string& out);

// Shortest text of a float, as a double that prints the same way, so a float
// stored in a tree is written with float precision ("0.1", not "0.100000001").
double FloatAsTreeNumber(float value);

}  // namespace Engine::Json
