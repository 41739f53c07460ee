#pragma once
// A whole file as it is on disk (empty when it cannot be read).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace TestSupport {

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace TestSupport
