/*
 * Turns the command line into a RunnerOptions, or into one error text for the user. Parse walks
 * the arguments once from left to right, checks a value as soon as it is read and stops at the
 * first bad one. Rules between two options are checked after that walk, so the order of the
 * arguments does not matter to them. When a value option is repeated, the last one counts. The
 * number parsers keep no state and also serve the commands of a running session, so a new limit
 * here changes what a script may ask for.
 */
#include "app/RunnerOptions.h"

#include "app/ConfigOverrides.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>

#include "engine/text/DateTimeFormat.h"
#include "engine/text/Parse.h"
#include "app/SimulatedAdModes.h"

namespace App {
namespace {

// About eleven and a half simulated days: well inside float time.
constexpr double MaxSeconds = 1e6;
// About 115 days away: far beyond the two hours offline earnings count.
constexpr double MaxAwaySeconds = 1e7;

}  // namespace

// The finite check comes after the parse, so text that parses to infinity or NaN is refused as
// well. No range is applied: a caller with limits adds its own, as --away does below. Use `value`
// only after a true result.
bool RunnerOptionsParser::ParseNumber(const std::string& text, double& value) {
    return Engine::TextFormat::TryParseDouble(text, value) && std::isfinite(value);
}

// Needs no separate finite check: NaN fails both comparisons and infinity fails the upper one.
// Both ends count, so 0 and 1000000 are accepted. The wait and drag commands use it too, and drag
// then sets a lower ceiling of its own.
bool RunnerOptionsParser::ParsePlaySeconds(const std::string& text, double& seconds) {
    return Engine::TextFormat::TryParseDouble(text, seconds) && seconds >= 0 && seconds <= MaxSeconds;
}

// The digit check comes first so that signs, blanks and decimal points are refused before any
// conversion. from_chars then catches overflow: 18446744073709551615 passes, while
// 18446744073709551616 gives a range error and false. Leading zeros are allowed, so "007" is seed
// 7.
bool RunnerOptionsParser::ParseSeed(const std::string& text, std::uint64_t& seed) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    return error == std::errc() && end == text.data() + text.size();
}

// The limits and the default frame rate in this text are written by hand. When a range in Parse,
// MaxSeconds or MaxAwaySeconds changes, this text and the matching error message have to change
// with it.
const char* RunnerOptionsParser::Usage() {
    return "usage: restaurant [--data-dir DIR] [--seconds S | --script FILE] [--autoplay] [--fps N] [--seed N] [--verbose]\n"
           "                  [--dump-screen] [--screenshot PATH] [--ads MODE] [--away SECONDS]\n"
           "                  [--start-time TIME] [--record FILE | --replay FILE] [--timeline FILE]\n"
           "                  [--config-overrides FILE]\n"
           "  with neither --seconds nor --script, commands are read from standard input (type help)\n"
           "  --data-dir DIR  keep saves, caches and logs under DIR instead of the XDG folders\n"
           "  --seconds S     play S simulated seconds, then save and quit\n"
           "  --script FILE   run the commands of FILE, one a line, then save and quit\n"
           "  --autoplay      a simple player acts between commands and over --seconds\n"
           "  --fps N         simulated frames per second (default 60)\n"
           "  --seed N        seed the game's random draws (0 to 18446744073709551615); the same seed,\n"
           "                  options and starting folder play the same run; without it a fresh seed\n"
           "                  is written to the log\n"
           "  --verbose       show the log's info lines on the terminal too (all lines are in\n"
           "                  DIR/logs/restaurant.log; the two runs before are restaurant.1.log and .2.log)\n"
           "  --dump-screen   print what is on screen at the end of --seconds\n"
           "  --screenshot PATH  write a PNG picture of the screen at the end of --seconds, before saving\n"
           "  --ads MODE      how ads end: none (default: nothing ready), reward, cancel, fail, manual\n"
           "  --away SECONDS  start as if the player had been away that long (0 to 10000000)\n"
           "  --start-time TIME  start the world's clock at TIME (round-trip text such as\n"
           "                  2026-12-27T09:00:00.0000000+00:00) instead of the machine's time\n"
           "  --record FILE   write the run's seed, options, starting store and every input (commands and\n"
           "                  the autoplay's presses and taps, each with its frame) to FILE as JSON lines\n"
           "  --replay FILE   play a recorded run again on a copy of the folder it started from (its\n"
           "                  options come from FILE); it stops where the screen differs (exit status 4)\n"
           "  --timeline FILE  write one CSV row per simulated minute: money, customers by channel,\n"
           "                  seats, machines, levels, missions, tutorials, ads, rating, live objects\n"
           "  --config-overrides FILE  merge the JSON object in FILE over the packaged configuration as it\n"
           "                  loads (for this run only; remote settings still apply over it)\n";
}

// Fills the options as it goes but hands them out only at the end: a failure returns nothing, with
// `error` already set, so a caller never sees half-read options. An empty argument list is valid
// and gives the defaults.
std::optional<RunnerOptions> RunnerOptionsParser::Parse(const std::vector<std::string>& args, std::string& error) {
    RunnerOptions options;
    // Holds the last run-shaping option seen, for the check against --replay after the loop. It
    // keeps the name as typed because the error message quotes it.
    std::string shaping;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the value and moves `i` past it, so the loop does not read it
        // as an option. The next argument is taken whatever it looks like: "--script --autoplay"
        // names a file called "--autoplay". `arg` stays bound to the option itself, so messages
        // made after this call still name the right one.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // What shapes a run comes from its record when it is replayed.
        static constexpr const char* RecordedOptions[] = {"--seconds", "--script", "--autoplay", "--fps", "--seed",
                                                          "--dump-screen", "--screenshot", "--ads", "--away",
                                                          "--start-time", "--record", "--config-overrides"};
        // A new option that changes how a run plays has to join this list as well as get its
        // branch below; otherwise it would be accepted beside --replay. --data-dir, --verbose and
        // --timeline are left out because they can be given along with a record.
        if (std::find(std::begin(RecordedOptions), std::end(RecordedOptions), arg) != std::end(RecordedOptions))
            shaping = arg;
        if (arg == "--help" || arg == "-h") {
            // Does not end the walk: a wrong argument after --help still makes Parse fail.
            options.help = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--script") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // An empty name is refused here because an empty scriptFile already means that the
            // commands come from standard input.
            if (v->empty()) {
                error = "--script needs a file";
                return std::nullopt;
            }
            options.scriptFile = *v;
        } else if (arg == "--config-overrides") {
            const std::string* v = value();
            if (v == nullptr) return std::nullopt;
            auto text = ConfigOverrides::Read(*v, error);
            if (!text) return std::nullopt;
            options.configOverrides = std::move(*text);
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--seed") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            std::uint64_t seed = 0;
            if (!ParseSeed(*v, seed)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + *v + "'";
                return std::nullopt;
            }
            options.seed = seed;
        } else if (arg == "--dump-screen") {
            options.dumpScreen = true;
        } else if (arg == "--screenshot") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--screenshot needs a file";
                return std::nullopt;
            }
            options.screenshot = *v;
        } else if (arg == "--data-dir") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            options.dataDir = *v;
        } else if (arg == "--seconds") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            double seconds = 0;
            if (!ParsePlaySeconds(*v, seconds)) {
                error = "--seconds needs a number from 0 to 1000000, not '" + *v + "'";
                return std::nullopt;
            }
            options.seconds = seconds;
        } else if (arg == "--ads") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // The mode is parsed only to check it. The options keep the text, where empty means
            // that no mode was given.
            if (!SimulatedAdModes::ParseMode(*v)) {
                error = std::string("--ads needs one of ") + SimulatedAdModes::ModesText() + ", not '" + *v + "'";
                return std::nullopt;
            }
            options.ads = *v;
        } else if (arg == "--away") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            double away = 0;
            // ParseNumber has already refused NaN, which would otherwise slip through these two
            // comparisons, since both are false for it.
            if (!ParseNumber(*v, away) || away < 0 || away > MaxAwaySeconds) {
                error = "--away needs a number of seconds from 0 to 10000000, not '" + *v + "'";
                return std::nullopt;
            }
            options.awaySeconds = away;
        } else if (arg == "--start-time") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            Engine::DateTime start;
            if (!Engine::TextFormat::TryParseRoundTrip(*v, start)) {
                error = "--start-time needs a date and time such as 2026-12-27T09:00:00.0000000+00:00, not '" + *v + "'";
                return std::nullopt;
            }
            options.startTime = start;
        } else if (arg == "--record" || arg == "--replay" || arg == "--timeline") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            // The three file options share this branch. Empty is refused because an empty string
            // in their fields means the option is off.
            if (v->empty()) {
                error = arg + " needs a file";
                return std::nullopt;
            }
            (arg == "--record" ? options.record : arg == "--replay" ? options.replay : options.timeline) = *v;
        } else if (arg == "--fps") {
            const std::string* v = value();
            if (!v) return std::nullopt;
            int fps = 0;
            // The lower bound also keeps the division below from dividing by zero.
            if (!Engine::TextFormat::TryParseInt32(*v, fps) || fps < 1 || fps > 1000) {
                error = "--fps needs a whole number from 1 to 1000, not '" + *v + "'";
                return std::nullopt;
            }
            // The rate is stored as seconds per frame: --fps 50 gives 0.02.
            options.frame = 1.0f / static_cast<float>(fps);
        } else {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop so that --replay may stand before or after the other option. With
    // "--seed 1 --fps 30 --replay F" the message names --fps, the last one seen.
    if (!options.replay.empty() && !shaping.empty()) {
        error = shaping + " cannot be used with --replay: the record holds how the run was played";
        return std::nullopt;
    }
    // `seconds` is an optional, so "--seconds 0" counts as given and conflicts with a script too.
    if (options.seconds && !options.scriptFile.empty()) {
        error = "--seconds and --script cannot be used together";
        return std::nullopt;
    }
    return options;
}

}  // namespace App
