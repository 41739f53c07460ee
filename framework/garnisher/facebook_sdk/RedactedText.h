#pragma once
#include <string>
#include <string_view>

namespace Lumora::Facebook {

// A secret as it may appear in a log: its length only.
inline std::string RedactedText(std::string_view secret) {
    return "<redacted, " + std::to_string(secret.size()) + " chars>";
}

}  // namespace Lumora::Facebook
