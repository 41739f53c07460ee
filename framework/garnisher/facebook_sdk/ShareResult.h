/*
 * Carries the answer to a link share: the shared result fields plus the post's id, copied from the
 * SDK's answer.
 */
#pragma once
#include <string>

#include "framework/garnisher/facebook_sdk/Result.h"

namespace Lumora::Facebook {

class ShareResult : public Result {
public:
    explicit ShareResult(const Platform::SocialSdkAnswer& answer) : Result(answer), PostId(answer.postId) {}

    std::string PostId;

    std::string ToString() const override { return "ShareResult :: PostId=" + PostId + "\n" + Result::ToString(); }
};

}  // namespace Lumora::Facebook
