/*
 * Builds the log text of a graph answer: texture flag first, base text after.
 */
#include "framework/garnisher/facebook_sdk/GraphApiResult.h"

namespace Lumora::Facebook {

std::string GraphApiResult::ToString() const {
    return std::string("GraphApiResult :: HasTexture=") + (HasTexture() ? "True" : "False") + "\n" + Result::ToString();
}

}  // namespace Lumora::Facebook
