#pragma once
#include <filesystem>
#include <string_view>

namespace Engine::Testing {

// A new, empty, uniquely named folder in the system's temporary folder;
// throws std::runtime_error when none can be made. The caller removes it.
std::filesystem::path MakeTemporaryFolder(std::string_view prefix);

}  // namespace Engine::Testing
