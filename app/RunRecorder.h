#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/AutoPlayer.h"
#include "app/RunRecord.h"
#include "engine/input/InputListener.h"

namespace Engine {
class World;
}

namespace App {

// --record FILE: writes the run's start, then every input as it comes: the
// commands (as the session reads them) and what the autoplay hands the world
// in its turns (presses, taps, touches, the wheel, keys, text), each with its frame; then how the run ended.
// Inputs outside the autoplay's turns are parts of commands, which replay
// them themselves.
class RunRecorder final : public AutoPlayer::Watcher, public Engine::InputListener {
public:
    // Empty with `error` set when `file` cannot be written.
    static std::unique_ptr<RunRecorder> Open(const std::filesystem::path& file, std::string& error);
    ~RunRecorder();

    // Writes the start and listens to the world's input from now on.
    void Begin(Engine::World& world, AutoPlayer& autoplay, const RunRecord::Start& start);
    void Command(Engine::World& world, const std::string& line);
    // "time", "input", "quit" or "signal" (with its number); the file is complete after it.
    void End(Engine::World& world, const std::string& how, int signal);
    // False when a line could not be written (the disk filled up, say).
    bool Written() const { return static_cast<bool>(out_); }
    const std::filesystem::path& file() const { return file_; }

    void BeforeTurn(Engine::World& world) override;
    void AfterTurn(Engine::World& world) override;
    void Heard(const Engine::InputEvent& input) override;

private:
    RunRecorder(std::filesystem::path file, std::ofstream out) : file_(std::move(file)), out_(std::move(out)) {}
    void Write(const RunRecord::Entry& entry);
    // The first entry of a turn carries the screen before it.
    void Add(RunRecord::Entry entry);

    std::filesystem::path file_;
    std::ofstream out_;
    Engine::World* world_ = nullptr;
    bool inTurn_ = false;
    bool screenTaken_ = false;
    std::int64_t frame_ = 0;
};

}  // namespace App
