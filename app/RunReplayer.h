#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

#include "app/RunRecord.h"
#include "app/RunnerOptions.h"

namespace Engine {
class World;
}

namespace App {

class AutoPlayer;

// --replay FILE: plays a recorded run again from its record alone. The
// options that shaped the run come from the record; before every frame the
// recorded autoplay input of that frame is handed to the world, the commands
// come from the record in turn, and each is first checked against the screen
// the record saw. At the first difference the replay parts: it says where
// and play stops.
class RunReplayer {
public:
    // Exit status of a replay that parted from its record.
    static constexpr int PartedStatus = 4;

    RunReplayer(RunRecord record, std::filesystem::path file) : record_(std::move(record)), file_(std::move(file)) {}

    // The record's options, with where the files go (data folder, log,
    // timeline) taken from `given`.
    RunnerOptions Options(const RunnerOptions& given) const;
    const RunRecord::Start& start() const { return record_.start; }
    // Why the store cannot be replayed on (another digest), or empty.
    std::string StoreProblem(const std::filesystem::path& store) const;

    // The record's input takes the autoplay's turns from now on.
    void Attach(AutoPlayer& autoplay);
    // The next recorded command; false at the record's end or once parted.
    bool NextCommand(Engine::World& world, std::string& line);
    // Where play ended: the record must end here too, on the same screen.
    // False once parted.
    bool Finish(Engine::World& world);
    bool parted() const { return parted_; }

private:
    void Turn(Engine::World& world);
    void Apply(Engine::World& world, const RunRecord::Entry& entry);
    // False (and parted) when the screen is not the one the record saw.
    bool SameScreen(Engine::World& world, const RunRecord::Entry& entry, const std::string& before);
    void Part(Engine::World& world, const std::string& why);
    static std::string Describe(const RunRecord::Entry& entry);

    RunRecord record_;
    std::filesystem::path file_;
    AutoPlayer* autoplay_ = nullptr;
    std::size_t next_ = 0;
    bool parted_ = false;
    bool signalled_ = false;
};

}  // namespace App
