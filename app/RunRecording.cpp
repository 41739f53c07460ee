/*
 * Ties recording, replaying and the timeline to one run. Prepare settles where commands come from
 * and opens the output files, Begin attaches whichever parts are in use, Commands supplies the
 * lines and Ended closes everything and gathers the exit status. The calls must come in that
 * order, because Begin writes out the digest, command source and prompt flag that Prepare stored.
 */
#include "app/RunRecording.h"

#include <unistd.h>

#include <cstdio>
#include <istream>

#include "app/SignalWatch.h"
#include "engine/core/World.h"
#include "engine/text/DateTimeFormat.h"

namespace App {

std::string RunRecording::Prepare(const std::filesystem::path& store) {
    // A replay repeats the recorded source whatever the options say; otherwise batch wins over a
    // script file, and stdin is what remains.
    commands_ = replay_ != nullptr            ? replay_->start().commands
                : options_.batch()            ? "batch"
                : !options_.scriptFile.empty() ? "script"
                                               : "stdin";
    // The recorded prompt flag is used in a replay, so the replay does not depend on whether stdin
    // is a terminal now.
    prompt_ = replay_ != nullptr ? replay_->start().prompt : commands_ == "stdin" && isatty(STDIN_FILENO) != 0;
    std::string problem;
    // Checked before any file is opened: opening a record truncates it, so a wrong store leaves an
    // existing file at that path as it was.
    if (replay_ != nullptr) problem = replay_->StoreProblem(store);
    if (problem.empty() && !options_.record.empty()) {
        recorder_ = RunRecorder::Open(options_.record, problem);
        // Taken now and kept for Begin, because by then the store is open and may have changed.
        storeDigest_ = RunRecord::StoreDigest(store);
    }
    if (problem.empty() && !options_.timeline.empty()) timeline_.Open(options_.timeline, problem);
    return problem;
}

void RunRecording::Begin(Engine::World& world, AutoPlayer& autoplay, std::uint64_t seed,
                         const Engine::DateTime& clockStart) {
    timeline_.Begin(world, autoplay);
    if (recorder_) {
        recorder_->Begin(world, autoplay,
                         {.seed = seed,
                          .startTime = Engine::TextFormat::FormatRoundTrip(clockStart),
                          .store = storeDigest_,
                          .seconds = options_.seconds,
                          .autoplay = options_.autoplay,
                          .frame = options_.frame,
                          .dumpScreen = options_.dumpScreen,
                          .screenshot = options_.screenshot,
                          .ads = options_.ads,
                          .awaySeconds = options_.awaySeconds,
                          .configOverrides = options_.configOverrides,
                          .commands = commands_,
                          .prompt = prompt_});
    }
    if (replay_ != nullptr) replay_->Attach(autoplay);
}

RunRecording::CommandSource RunRecording::Commands(Engine::World& world, std::istream& in) {
    // In a replay `in` is never read. Both sources hold references, so the world, the stream and
    // this object must outlive the returned function.
    if (replay_ != nullptr) return [this, &world](std::string& line) { return replay_->NextCommand(world, line); };
    return [this, &world, &in](std::string& line) {
        if (!std::getline(in, line)) return false;
        // Recorded before the line is handed back, so the digest shows the screen the command was
        // given on.
        if (recorder_) recorder_->Command(world, line);
        return true;
    };
}

void RunRecording::Ended(Engine::World& world, const char* how) {
    timeline_.Finish(world);
    // The write checks below come later and set 1, so a file that could not be written whole
    // replaces the parted status.
    if (replay_ != nullptr && !replay_->Finish(world)) status_ = RunReplayer::PartedStatus;
    if (recorder_) {
        recorder_->End(world, how, SignalWatch::signalNumber());
        if (!recorder_->Written()) {
            std::fprintf(stderr, "restaurant: the record %s could not be written whole\n", recorder_->file().c_str());
            status_ = 1;
        }
    }
    if (!timeline_.Written()) {
        std::fprintf(stderr, "restaurant: the timeline %s could not be written whole\n", options_.timeline.c_str());
        status_ = 1;
    }
}

}  // namespace App
