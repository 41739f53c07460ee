#pragma once
#include <string>

namespace Lumora::Web {

// What a web request sends: its content type, default method and text, either
// as the body or appended to the address.
class IWebRequestPayload {
public:
    virtual ~IWebRequestPayload() = default;
    virtual std::string ContentType() const = 0;
    virtual std::string DefaultMethod() const = 0;
    virtual bool AttachToUri() const = 0;
    virtual const std::string& Text() const = 0;
};

}  // namespace Lumora::Web
