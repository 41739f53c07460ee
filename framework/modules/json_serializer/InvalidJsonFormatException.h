#pragma once
#include <stdexcept>
#include <string>

namespace Lumora::Serialization::Json {

// Thrown by the parser for text that is not JSON.
class InvalidJsonFormatException : public std::runtime_error {
public:
    explicit InvalidJsonFormatException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Lumora::Serialization::Json
