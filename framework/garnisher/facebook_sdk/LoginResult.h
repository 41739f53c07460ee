#pragma once
#include <string>
#include <vector>

#include "framework/garnisher/facebook_sdk/Result.h"

namespace Lumora::Facebook {

// A login's answer; the text form shows the tokens' lengths only.
class LoginResult : public Result {
public:
    LoginResult(const Platform::SocialSdkAnswer& answer, bool isLoggedIn)
        : Result(answer), IsLoggedIn(isLoggedIn), AuthenticationTokenString(answer.authenticationToken),
          UserId(answer.userId), AccessTokenString(answer.accessToken), ExpirationTime(answer.expirationTime),
          Permissions(answer.permissions) {}

    bool IsLoggedIn = false;
    std::string AuthenticationTokenString;
    std::string UserId;
    std::string AccessTokenString;
    std::string ExpirationTime;  // round-trip date-time text
    std::vector<std::string> Permissions;

    std::string ToString() const override;
};

}  // namespace Lumora::Facebook
