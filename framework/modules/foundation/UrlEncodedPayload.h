#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/modules/foundation/IWebRequestPayload.h"

namespace Lumora::Web {

// Form parameters appended to the address ("?k=v&k2=v2"), sent with GET by default.
class UrlEncodedPayload : public IWebRequestPayload {
public:
    UrlEncodedPayload() = default;
    explicit UrlEncodedPayload(std::string text) : text_(std::move(text)) {}

    // Keys and values are both escaped as URI data, so neither can add or
    // split a parameter.
    static std::shared_ptr<UrlEncodedPayload> CreateFromDictionary(
        const std::vector<std::pair<std::string, std::string>>& parameters);
    static std::string EscapeDataString(std::string_view text);

    std::string ContentType() const override { return "application/x-www-form-urlencoded"; }
    std::string DefaultMethod() const override { return "GET"; }
    bool AttachToUri() const override { return true; }
    const std::string& Text() const override { return text_; }

private:
    std::string text_;
};

}  // namespace Lumora::Web
