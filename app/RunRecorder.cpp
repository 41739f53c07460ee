/*
 * Writes a run out as record lines while it is played. Begin writes the start line and hooks the
 * recorder onto the autoplay's turns and the world's input; from then on BeforeTurn and AfterTurn
 * bracket the stretch in which heard inputs become entries, all stamped with the frame the turn
 * began on. Commands and the end bypass that bracket and read the frame and screen themselves. End
 * goes last, since it also stops the listening.
 */
#include "app/RunRecorder.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace App {

std::unique_ptr<RunRecorder> RunRecorder::Open(const std::filesystem::path& file, std::string& error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write the record " + file.string();
        return nullptr;
    }
    return std::unique_ptr<RunRecorder>(new RunRecorder(file, std::move(out)));
}

RunRecorder::~RunRecorder() {
    // `world_` is null when Begin never ran. Otherwise the world must still exist here, even after
    // End, and a listener set by someone else since then is left in place.
    if (world_ != nullptr && world_->GetSystem<Engine::Input>().listener() == this)
        world_->GetSystem<Engine::Input>().SetListener(nullptr);
}

void RunRecorder::Begin(Engine::World& world, AutoPlayer& autoplay, const RunRecord::Start& start) {
    world_ = &world;
    out_ << RunRecord::StartLine(start) << '\n';
    autoplay.AddWatcher(*this);
    world.GetSystem<Engine::Input>().SetListener(this);
}

void RunRecorder::Write(const RunRecord::Entry& entry) { out_ << RunRecord::EntryLine(entry) << '\n'; }

void RunRecorder::Command(Engine::World& world, const std::string& line) {
    RunRecord::Entry entry;
    entry.kind = RunRecord::Entry::Kind::Command;
    entry.frame = world.time().frameCount();
    entry.screen = RunRecord::ScreenDigest(world);
    entry.text = line;
    Write(entry);
}

void RunRecorder::End(Engine::World& world, const std::string& how, int signal) {
    RunRecord::Entry entry;
    entry.kind = RunRecord::Entry::Kind::End;
    entry.frame = world.time().frameCount();
    entry.screen = RunRecord::ScreenDigest(world);
    entry.text = how;
    entry.signal = signal;
    Write(entry);
    // Buffered lines go out now, so a failed write shows in the stream state before Written() is
    // asked.
    out_.flush();
    world.GetSystem<Engine::Input>().SetListener(nullptr);
}

void RunRecorder::BeforeTurn(Engine::World& world) {
    inTurn_ = true;
    screenTaken_ = false;
    frame_ = world.time().frameCount();
}

void RunRecorder::AfterTurn(Engine::World&) { inTurn_ = false; }

void RunRecorder::Add(RunRecord::Entry entry) {
    entry.frame = frame_;
    // Later inputs of the same turn keep an empty digest, which the replayer takes as nothing to
    // compare.
    if (!screenTaken_ && world_ != nullptr) entry.screen = RunRecord::ScreenDigest(*world_);
    screenTaken_ = true;
    Write(entry);
}

void RunRecorder::Heard(const Engine::InputEvent& input) {
    if (!inTurn_) return;
    RunRecord::Entry entry;
    entry.kind = RunRecord::Entry::Kind::Input;
    entry.input = input;
    // The event's text points into storage the entry does not own, so the entry keeps its own copy
    // in `inputText` and drops the pointer.
    entry.input.text = {};
    entry.inputText = std::string(input.text);
    Add(std::move(entry));
}

}  // namespace App
