#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/modules/consent/Consent.h"
#include "framework/modules/consent/ConsentType.h"

namespace Lumora::Privacy {

// What a consent view (or an ask over several views) answered. The per-type
// errors exist only when a view failed.
class ConsentViewResult {
public:
    using ErrorMap = std::map<ConsentType, std::string>;

    explicit ConsentViewResult(std::vector<Consent> consents) : consents_(std::move(consents)) {}
    ConsentViewResult(std::vector<Consent> consents, std::string error, ErrorMap consentErrors)
        : error_(std::move(error)), consentErrors_(std::move(consentErrors)), consents_(std::move(consents)) {}
    explicit ConsentViewResult(std::string error) : error_(std::move(error)) {}

    const std::string& Error() const { return error_; }
    bool HasError() const { return !error_.empty(); }
    const std::optional<ErrorMap>& ConsentErrors() const { return consentErrors_; }
    const std::vector<Consent>& Consents() const { return consents_; }

private:
    std::string error_;
    std::optional<ErrorMap> consentErrors_;
    std::vector<Consent> consents_;
};

}  // namespace Lumora::Privacy
