/*
 * Holds the signature route's answer and offers it through the IAdSignature getters, so that a
 * reader of the interface needs no knowledge of the record.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Fields.h"
#include "framework/modules/cross_promotion_interface/IAdSignature.h"

namespace Lumora::CrossPromo::WaterfallSource {

// The signature route's answer.
struct SignResponse : IAdSignature {
    std::optional<std::string> promotedAppId;
    std::optional<std::string> sourceAppId;
    std::optional<std::string> nonce;
    std::optional<std::string> signature;
    std::uint16_t campaignId = 0;
    std::int64_t timestamp = 0;
    std::optional<std::string> adNetworkSourceIdentifier;

    // The text getters turn an absent field into an empty string; a caller who must tell the two
    // apart has to read the field itself.
    std::string Signature() const override { return signature.value_or(""); }
    std::string Nonce() const override { return nonce.value_or(""); }
    std::int64_t Timestamp() const override { return timestamp; }
    std::uint16_t CampaignId() const override { return campaignId; }
    std::string PromotedAppId() const override { return promotedAppId.value_or(""); }
    // The interface's promoting app is the record's sourceAppId, the app that shows the ad.
    std::string PromotingAppId() const override { return sourceAppId.value_or(""); }
    // Its JSON.
    std::string ToString() const;

    ENGINE_FIELDS(SignResponse, promotedAppId, sourceAppId, nonce, signature, campaignId, timestamp,
                  adNetworkSourceIdentifier)
};

}  // namespace Lumora::CrossPromo::WaterfallSource
