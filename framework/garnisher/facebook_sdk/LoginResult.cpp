/*
 * Builds the log text of a login answer, with both tokens passed through RedactedText.
 */
#include "framework/garnisher/facebook_sdk/LoginResult.h"

#include "framework/garnisher/facebook_sdk/RedactedText.h"

namespace Lumora::Facebook {

// The user id and expiration appear in full; the permissions are left out.
std::string LoginResult::ToString() const {
    return std::string("LoginResult :: IsLoggedIn=") + (IsLoggedIn ? "True" : "False") +
           ", AuthenticationTokenString=" + RedactedText(AuthenticationTokenString) + ", UserId=" + UserId +
           ", AccessTokenString=" + RedactedText(AccessTokenString) + ", ExpirationDate=" + ExpirationTime + "\n" +
           Result::ToString();
}

}  // namespace Lumora::Facebook
