/*
 * Carries the answer to an invite: the shared result fields plus the request's id and the people
 * it went to.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/garnisher/facebook_sdk/Result.h"

namespace Lumora::Facebook {

class InviteResult : public Result {
public:
    // Copies the fields, so the result outlives the SDK's answer.
    explicit InviteResult(const Platform::SocialSdkAnswer& answer)
        : Result(answer), RequestId(answer.requestId), Recipients(answer.recipients) {}

    std::string RequestId;
    std::vector<std::string> Recipients;

    std::string ToString() const override;
};

}  // namespace Lumora::Facebook
