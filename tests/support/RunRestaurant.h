#pragma once
// Runs the restaurant runner with arguments and collects what it prints
// (standard output and errors); `status` is the exit status as pclose gives it.
#include <array>
#include <cstdio>
#include <string>

namespace TestSupport {

inline std::string RunRestaurant(const std::string& args, int& status) {
    std::string output;
    FILE* pipe = popen((std::string(RESTAURANT_BINARY) + " " + args + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return output;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
    status = pclose(pipe);
    return output;
}

}  // namespace TestSupport
