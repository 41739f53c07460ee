#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/RunRecorder.h"
#include "app/RunReplayer.h"
#include "app/RunnerOptions.h"
#include "app/Timeline.h"
#include "engine/time/DateTime.h"

namespace Engine {
class World;
}

namespace App {

class AutoPlayer;

// What --record, --replay and --timeline add to a run, in the order the
// runner meets them: the files opened and the replay's store checked before
// the store opens, the recorder, replayer and timeline attached once the
// restaurant runs, the commands read (or taken from the record), and the
// record's last line and the replay's last check where play ends.
class RunRecording {
public:
    // The next command line; false at the end of input.
    using CommandSource = std::function<bool(std::string&)>;

    // `replay` (may be null) outlives this.
    RunRecording(const RunnerOptions& options, RunReplayer* replay) : options_(options), replay_(replay) {}

    // Before the store opens: why the run cannot start (a file that cannot be
    // written, a store the record was not made on), or empty.
    std::string Prepare(const std::filesystem::path& store);
    // Once the restaurant runs, before play.
    void Begin(Engine::World& world, AutoPlayer& autoplay, std::uint64_t seed, const Engine::DateTime& clockStart);
    // "batch", "script" or "stdin": where the run's commands come from.
    const std::string& commands() const { return commands_; }
    // Whether the terminal's prompt is shown.
    bool prompt() const { return prompt_; }
    // The command lines from `in` (recorded as they are read), or from the record.
    CommandSource Commands(Engine::World& world, std::istream& in);
    // Where play ends ("time", "input", "quit" or "signal"), before the quit path.
    void Ended(Engine::World& world, const char* how);
    // The run's exit status once it `finished` with that one.
    int Status(int finished) const { return finished != 0 ? finished : status_; }
    Timeline& timeline() { return timeline_; }

private:
    const RunnerOptions& options_;
    RunReplayer* replay_;
    std::unique_ptr<RunRecorder> recorder_;
    Timeline timeline_;
    std::string storeDigest_;
    std::string commands_;
    bool prompt_ = false;
    int status_ = 0;
};

}  // namespace App
