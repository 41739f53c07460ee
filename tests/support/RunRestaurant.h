#pragma once
// Runs the restaurant runner with arguments and collects what it prints
// (standard output and errors); `status` is the exit status as pclose gives it.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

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

// What each "screen" command of a run printed, in order.
inline std::vector<std::string> ScreenOutputs(const std::string& out) {
    std::vector<std::string> screens;
    std::size_t at = 0;
    while ((at = out.find("> screen\n", at)) != std::string::npos) {
        at += 9;
        const std::size_t end = out.find("\n> ", at);
        screens.push_back(out.substr(at, end == std::string::npos ? std::string::npos : end - at));
    }
    return screens;
}

}  // namespace TestSupport
