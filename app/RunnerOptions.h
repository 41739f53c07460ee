#pragma once
#include <optional>
#include <string>
#include <vector>

namespace App {

// What the command line asks of the runner.
struct RunnerOptions {
    std::string dataDir;   // empty: the XDG folders of "restaurant"
    double seconds = 10.0;  // simulated play time
    float frame = 1.0f / 60.0f;
    bool dumpScreen = false;
    std::string screenshot;  // a PNG of the last frame, taken before saving; empty: none
    bool help = false;
};

class RunnerOptionsParser {
public:
    // Empty with `error` set when the arguments are wrong.
    static std::optional<RunnerOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace App
