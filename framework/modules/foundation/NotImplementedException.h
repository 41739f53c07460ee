#pragma once
#include <stdexcept>
#include <string>

namespace Lumora {

// An operation that is no longer (or never was) carried out.
class NotImplementedException : public std::logic_error {
public:
    static constexpr const char* DefaultMessage = "The method or operation is not implemented.";

    NotImplementedException() : std::logic_error(DefaultMessage) {}
    explicit NotImplementedException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace Lumora
