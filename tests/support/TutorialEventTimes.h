#pragma once
// The tutorial events of a runner's analytics file: when each was first
// recorded (seconds after 09:00 of the run's start day) and how often.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace TestSupport {

struct TutorialEventTimes {
    std::map<std::string, double> firstAt;
    std::map<std::string, int> count;
};

inline TutorialEventTimes ReadTutorialEvents(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / "persistent" / "analytics" / "game_analytics.jsonl";
    TutorialEventTimes read;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const auto name = line.find("\"ftue:p1:");
        const auto time = line.find("\"time\":\"");
        if (name == std::string::npos || time == std::string::npos) continue;
        const std::string event = line.substr(name + 1, line.find('"', name + 1) - name - 1);
        int hours = 0;
        int minutes = 0;
        double seconds = 0.0;
        if (std::sscanf(line.c_str() + time + 8 + 11, "%d:%d:%lf", &hours, &minutes, &seconds) != 3) continue;
        const double at = (hours - 9) * 3600.0 + minutes * 60.0 + seconds;
        if (read.count[event]++ == 0) read.firstAt[event] = at;
    }
    return read;
}

}  // namespace TestSupport
