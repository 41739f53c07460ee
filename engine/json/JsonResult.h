#pragma once
#include <string>

namespace Engine::Json {

// Outcome of reading JSON into a record: empty error means success.
struct JsonResult {
    std::string error;

    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
};

// How a read treats a record when some value does not fit.
enum class ApplyMode {
    AllOrNothing,  // any error leaves the record exactly as it was
    Partial,       // fields that read cleanly are applied, the others keep their value
};

}  // namespace Engine::Json
