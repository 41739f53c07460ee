/*
 * Builds the text that each derived result appends after its own line.
 */
#include "framework/garnisher/facebook_sdk/Result.h"


namespace Lumora::Facebook {

std::string Result::ToString() const {
    return "Result :: Error=" + Error + ", Cancelled=" + (Cancelled ? "True" : "False") + "\n";
}

}  // namespace Lumora::Facebook
