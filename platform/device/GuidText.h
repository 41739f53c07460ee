#pragma once
#include <string>

namespace Platform {

// A fresh random GUID text, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower-case hex.
std::string NewGuidText();

}  // namespace Platform
