#include "engine/json/RecordJson.h"

namespace Engine::Json::Detail {

void ReadContext::Error(std::string_view what, std::string_view found) {
    ++count_;
    if (count_ > kMaxReported) return;
    if (!errors_.empty()) errors_ += "; ";
    errors_ += path_.empty() ? std::string("(root)") : path_;
    errors_ += ": ";
    errors_ += what;
    errors_ += ", found ";
    errors_ += found;
}

void ReadContext::PushField(std::string_view name) {
    if (!path_.empty()) path_ += '.';
    path_ += name;
}

void ReadContext::PushIndex(std::size_t index) {
    path_ += '[';
    path_ += std::to_string(index);
    path_ += ']';
}

JsonResult ReadContext::Result() const {
    if (count_ == 0) return {};
    std::string message = errors_;
    if (count_ > kMaxReported) message += "; and " + std::to_string(count_ - kMaxReported) + " more";
    return {message};
}

}  // namespace Engine::Json::Detail
