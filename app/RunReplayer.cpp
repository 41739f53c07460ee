/*
 * Plays a record back in place of the autoplay and checks that the run stays the same. `next_` is
 * a single cursor through the entries: Turn consumes inputs, NextCommand consumes commands, and
 * Finish expects it to rest on the end entry. Frame numbers and screen digests are compared on the
 * way. The first mismatch goes through Part, which sets `parted_`; after that no further entry is
 * consumed and Finish reports failure.
 */
#include "app/RunReplayer.h"

#include <cstdio>

#include "app/AutoPlayer.h"
#include "app/SignalWatch.h"
#include "engine/core/World.h"
#include "engine/imgui/Gui.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/physics/WorldTapDetector.h"
#include "engine/text/DateTimeFormat.h"
#include "engine/ui/ScreenDump.h"

namespace App {

using ReplayKind = RunRecord::Entry::Kind;
using ReplayInput = Engine::InputEvent::Kind;

// What shapes the run comes from the record; the data folder, verbosity, timeline and replay file
// come from the present command line. Other options keep their defaults, so a replay is not itself
// recorded.
RunnerOptions RunReplayer::Options(const RunnerOptions& given) const {
    const RunRecord::Start& start = record_.start;
    RunnerOptions options;
    options.dataDir = given.dataDir;
    options.verbose = given.verbose;
    options.timeline = given.timeline;
    options.seconds = start.seconds;
    options.autoplay = start.autoplay;
    options.frame = start.frame;
    options.dumpScreen = start.dumpScreen;
    options.screenshot = start.screenshot;
    options.seed = start.seed;
    options.ads = start.ads;
    options.awaySeconds = start.awaySeconds;
    options.configOverrides = start.configOverrides;
    Engine::DateTime startTime;
    // A start time that does not parse leaves the option at its default.
    if (Engine::TextFormat::TryParseRoundTrip(start.startTime, startTime)) options.startTime = startTime;
    options.replay = given.replay;
    return options;
}

std::string RunReplayer::StoreProblem(const std::filesystem::path& store) const {
    const std::string digest = RunRecord::StoreDigest(store);
    if (digest == record_.start.store) return {};
    return "the starting store " + store.string() + " has digest " + digest + ", but " + file_.string() +
           " was recorded on a store with digest " + record_.start.store +
           " (replay on a copy of the folder the run started from)";
}

void RunReplayer::Attach(AutoPlayer& autoplay) {
    autoplay_ = &autoplay;
    // The function holds `this`, so the replayer must outlive the autoplay's use of it.
    autoplay.ReplaceTurn([this](Engine::World& world) {
        Turn(world);
        return false;
    });
}

std::string RunReplayer::Describe(const RunRecord::Entry& entry) {
    if (entry.kind == ReplayKind::Command) return "the command '" + entry.text + "'";
    if (entry.kind == ReplayKind::End) return "the end";
    const Engine::InputEvent& input = entry.input;
    char point[64];
    // Two floats printed with %g fit the buffer easily: a position of 512.5 and 300 gives "512.5
    // 300".
    std::snprintf(point, sizeof point, "%g %g", static_cast<double>(input.position.x), static_cast<double>(input.position.y));
    switch (input.kind) {
    case ReplayInput::Press: return "the autoplay's press of " + entry.inputText;
    case ReplayInput::Tap: return std::string("the autoplay's tap at ") + point;
    case ReplayInput::WorldTap: return std::string("the autoplay's tap on the world at ") + point;
    case ReplayInput::Scroll: return "the autoplay's wheel";
    default: return "the autoplay's input";
    }
}

void RunReplayer::Part(Engine::World& world, const std::string& why) {
    // Only the first departure is reported, since whatever differs afterwards may just follow from
    // it.
    if (parted_) return;
    parted_ = true;
    std::fprintf(stderr, "restaurant: the replay of %s parted from it at frame %lld: %s\n", file_.c_str(),
                 static_cast<long long>(world.time().frameCount()), why.c_str());
    // Null until Attach has run.
    if (autoplay_ != nullptr) autoplay_->Halt();
}

bool RunReplayer::SameScreen(Engine::World& world, const RunRecord::Entry& entry, const std::string& before) {
    // An entry without a digest counts as a match, which also spares taking a digest of the screen
    // for it.
    if (entry.screen.empty()) return true;
    const std::string now = RunRecord::ScreenDigest(world);
    if (now == entry.screen) return true;
    Part(world, "the screen " + before + Describe(entry) + " differs from the recorded one (digest " + now +
                    ", recorded " + entry.screen + ")");
    return false;
}

// Hands the recorded event to the system that takes its kind. `number` is the touch, the mouse
// button or the key, depending on the kind, and text always comes from `inputText`, the entry's
// own copy.
void RunReplayer::Apply(Engine::World& world, const RunRecord::Entry& entry) {
    const Engine::InputEvent& input = entry.input;
    auto& state = world.GetSystem<Engine::Input>();
    switch (input.kind) {
    case ReplayInput::TouchDown: state.InjectTouchDown(input.number, input.position); break;
    case ReplayInput::TouchMove: state.InjectTouchMove(input.number, input.position); break;
    case ReplayInput::TouchUp: state.InjectTouchUp(input.number, input.position); break;
    case ReplayInput::TouchCancel: state.InjectTouchCancel(input.number); break;
    case ReplayInput::MousePosition: state.InjectMousePosition(input.position); break;
    case ReplayInput::MouseButton: state.InjectMouseButton(input.number, input.down); break;
    case ReplayInput::Scroll: state.InjectScroll(input.wheel); break;
    case ReplayInput::Tap: state.InjectTap(input.position, input.down); break;
    case ReplayInput::Key: state.InjectKey(static_cast<Engine::Key>(input.number)); break;
    case ReplayInput::Text: state.InjectText(entry.inputText); break;
    case ReplayInput::Press: Engine::ScreenDump::Press(world, entry.inputText); break;
    case ReplayInput::WorldTap: world.GetSystem<Engine::WorldTapDetector>().Tap(input.position); break;
    case ReplayInput::GuiPress:
        // A press on the Gui comes in two forms, told apart by `down`: set, it goes by the text;
        // clear, by the position.
        if (input.down) world.GetSystem<Engine::Gui>().InjectPress(entry.inputText);
        else world.GetSystem<Engine::Gui>().InjectPress(input.position);
        break;
    }
}

void RunReplayer::Turn(Engine::World& world) {
    const std::int64_t frame = world.time().frameCount();
    // One turn applies each input recorded for this frame in order, and stops at the first entry
    // that belongs to a command, a later frame or the end.
    while (!parted_ && next_ < record_.entries.size()) {
        const RunRecord::Entry& entry = record_.entries[next_];
        if (entry.kind == ReplayKind::End) {
            // The recorded run was stopped by a signal after this frame.
            if (entry.text == "signal" && entry.frame == frame + 1 && !signalled_) {
                // The end's frame is one past the turn's: an end recorded at frame 101 raises its
                // signal in the turn of frame 100. The end entry is not consumed, so `signalled_`
                // keeps a later turn or NextCommand from raising it again.
                signalled_ = true;
                SignalWatch::Request(entry.signal);
            }
            return;
        }
        // Not due yet: in the turn of frame 40 an input of frame 42 waits, and a command waits for
        // NextCommand.
        if (entry.kind == ReplayKind::Command || entry.frame > frame) return;
        // An input of frame 38 still unplayed in the turn of frame 40 means its frame had no turn
        // to play it, so the runs no longer match.
        if (entry.frame < frame) {
            Part(world, Describe(entry) + " of frame " + std::to_string(entry.frame) + " was never reached");
            return;
        }
        if (!SameScreen(world, entry, "before ")) return;
        ++next_;
        Apply(world, entry);
    }
}

// Gives out the next recorded command only when it is the next entry, the frame is the same and
// the screen matches. False means the end of input to the caller, whether the record ended or the
// replay parted.
bool RunReplayer::NextCommand(Engine::World& world, std::string& line) {
    if (parted_ || next_ >= record_.entries.size()) return false;
    const RunRecord::Entry& entry = record_.entries[next_];
    if (entry.kind == ReplayKind::End) {
        // Covers a run stopped by a signal where a command was awaited, if no turn has raised it
        // already. The frame is not compared here; Finish does that.
        if (entry.text == "signal" && !signalled_) {
            signalled_ = true;
            SignalWatch::Request(entry.signal);
        }
        return false;
    }
    // The turns should have used up the inputs recorded before this command, so one left over
    // shows that the order differs.
    if (entry.kind != ReplayKind::Command) {
        Part(world, Describe(entry) + " of frame " + std::to_string(entry.frame) + " is still to come, but the next command is due");
        return false;
    }
    // Either direction parts the replay, a command recorded earlier as well as one recorded later
    // than the present frame.
    if (entry.frame != world.time().frameCount()) {
        Part(world, Describe(entry) + " came at frame " + std::to_string(entry.frame));
        return false;
    }
    if (!SameScreen(world, entry, "before ")) return false;
    line = entry.text;
    ++next_;
    return true;
}

bool RunReplayer::Finish(Engine::World& world) {
    if (parted_) return false;
    // Null when the cursor has run past the last entry, which the message below words as
    // "nothing".
    const RunRecord::Entry* end = next_ < record_.entries.size() ? &record_.entries[next_] : nullptr;
    if (end == nullptr || end->kind != ReplayKind::End) {
        Part(world, "the run ended here, but the record goes on with " + (end ? Describe(*end) : std::string("nothing")));
        return false;
    }
    if (end->frame != world.time().frameCount()) {
        Part(world, "the run ended here, but the recorded run ended at frame " + std::to_string(end->frame));
        return false;
    }
    // Even when the frame agrees, the last screen must match too, so a difference left by the
    // final inputs is still caught.
    return SameScreen(world, *end, "at ");
}

}  // namespace App
