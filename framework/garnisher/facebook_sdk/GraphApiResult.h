#pragma once
#include <string>
#include <vector>

#include "framework/garnisher/facebook_sdk/Result.h"

namespace Lumora::Facebook {

// A graph request's answer. No image requests here, so it never has a texture.
class GraphApiResult : public Result {
public:
    explicit GraphApiResult(const Platform::SocialSdkAnswer& answer) : Result(answer), ResultList(answer.resultList) {}

    std::vector<std::string> ResultList;
    bool HasTexture() const { return false; }

    std::string ToString() const override;
};

}  // namespace Lumora::Facebook
