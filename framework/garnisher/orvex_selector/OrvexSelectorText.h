#pragma once
#include <exception>
#include <string>

namespace Lumora::Advertisements::Selectors {

// The waterfall's shared log texts.
class OrvexSelectorText {
public:
    // "Time since startup 12.345s": real seconds since start-up, written over
    // a text the thread keeps (each prepare logs it), valid until the next call.
    static const std::string& TimeSinceStartup();
    // The message of a captured failure.
    static std::string Message(const std::exception_ptr& error);
};

}  // namespace Lumora::Advertisements::Selectors
