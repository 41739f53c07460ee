#pragma once
#include <cstdint>
#include <string>

namespace Lumora::CrossPromo {

// A signed ad attribution as the signature route answers it.
class IAdSignature {
public:
    virtual ~IAdSignature() = default;
    virtual std::string Signature() const = 0;
    virtual std::string Nonce() const = 0;
    virtual std::int64_t Timestamp() const = 0;
    virtual std::uint16_t CampaignId() const = 0;
    virtual std::string PromotedAppId() const = 0;
    virtual std::string PromotingAppId() const = 0;
};

}  // namespace Lumora::CrossPromo
