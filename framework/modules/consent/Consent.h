#pragma once
#include <string>
#include <utility>

#include "framework/modules/consent/ConsentStatus.h"
#include "framework/modules/consent/ConsentType.h"

namespace Lumora::Privacy {

// One answer of a consent view: a single type, the consent platform's id of
// the data-processing service (empty for the advertising identifier), the status.
class Consent {
public:
    Consent(ConsentType type, std::string serviceIdentifier, ConsentStatus status)
        : type_(type), serviceIdentifier_(std::move(serviceIdentifier)), status_(status) {}
    Consent(ConsentType type, ConsentStatus status) : type_(type), status_(status) {}

    ConsentType Type() const { return type_; }
    const std::string& ServiceIdentifier() const { return serviceIdentifier_; }
    ConsentStatus Status() const { return status_; }

    bool operator==(const Consent&) const = default;

private:
    ConsentType type_;
    std::string serviceIdentifier_;
    ConsentStatus status_;
};

}  // namespace Lumora::Privacy
