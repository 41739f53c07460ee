/*
 * Builds the log text of an invite answer.
 */
#include "framework/garnisher/facebook_sdk/InviteResult.h"

namespace Lumora::Facebook {

std::string InviteResult::ToString() const {
    std::string recipients;
    // The comma is added only once something is there: "a" and "b" give "a,b".
    for (const std::string& recipient : Recipients) recipients += (recipients.empty() ? "" : ",") + recipient;
    return "InviteResult :: RequestId=" + RequestId + ", Recipients=" + recipients + "\n" + Result::ToString();
}

}  // namespace Lumora::Facebook
