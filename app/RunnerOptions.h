#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

namespace App {

// What the command line asks of the runner.
struct RunnerOptions {
    std::string dataDir;   // empty: the XDG folders of "restaurant"
    // Batch play: simulated seconds to play, then save and quit.
    std::optional<double> seconds;
    // Commands from this file instead of standard input.
    std::string scriptFile;
    bool autoplay = false;
    float frame = 1.0f / 60.0f;
    bool dumpScreen = false;
    std::string screenshot;  // a PNG of the last frame, taken before saving; empty: none
    // The world generator's seed; without one a fresh seed (written to the log).
    std::optional<std::uint64_t> seed;
    // Info lines on the terminal too, not only in the log file.
    bool verbose = false;
    bool help = false;
    // How the simulated ads end (none, reward, cancel, fail, manual); empty: none.
    std::string ads;
    // The world's clock runs this far ahead of the machine's, as if the player had been away.
    double awaySeconds = 0.0;
    // Where the world's clock starts (round-trip text); without it the machine's time. Dates
    // enter the save, so a run replays byte for byte only from the same start.
    std::optional<Engine::DateTime> startTime;
    // Every input of the run, with its start, to this file (JSON lines); empty: none.
    std::string record;
    // Plays a record again: the run's options come from it; empty: none.
    std::string replay;
    // One CSV row per simulated minute to this file; empty: none.
    std::string timeline;

    bool batch() const { return seconds.has_value(); }
};

class RunnerOptionsParser {
public:
    // Empty with `error` set when the arguments are wrong.
    static std::optional<RunnerOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
    // A finite number in invariant form.
    static bool ParseNumber(const std::string& text, double& value);
    // A play time: a number from 0 to 1,000,000 simulated seconds.
    static bool ParsePlaySeconds(const std::string& text, double& seconds);
    // A seed: a whole number from 0 to 2^64 - 1, decimal digits only.
    static bool ParseSeed(const std::string& text, std::uint64_t& seed);
};

}  // namespace App
