#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputListener.h"

namespace Engine {
class World;
}

namespace App {

// A recorded run as JSON lines: first what the run started from (seed, the
// options that shape it, where its clock started, the starting store's
// digest, where its commands came from), then every input in the order it
// came, each with the frame it came before, and last how the run ended.
struct RunRecord {
    static constexpr const char* Format = "restaurant run";
    // 2: the autoplay acts through input alone (version 1 could hold stand-in acts).
    static constexpr int Version = 2;

    struct Start {
        std::uint64_t seed = 0;
        std::string startTime;  // round-trip text
        std::string store;      // StoreDigest of the starting store
        std::optional<double> seconds;
        bool autoplay = false;
        float frame = 1.0f / 60.0f;
        bool dumpScreen = false;
        std::string screenshot;
        std::string ads;
        double awaySeconds = 0.0;
        std::string configOverrides;  // the --config-overrides object as text; empty: none
        // "batch" (--seconds), "script" (echoed) or "stdin"; `prompt` when stdin was a terminal.
        std::string commands = "batch";
        bool prompt = false;
    };

    struct Entry {
        enum class Kind { Command, Input, End };
        Kind kind = Kind::Input;
        std::int64_t frame = 0;
        // What `screen` showed before it (an MD5 digest), on commands, on
        // the first input of a frame and on the end; empty elsewhere.
        std::string screen;
        // The command line or how the run ended
        // ("time", "input", "quit", "signal").
        std::string text;
        Engine::InputEvent input;  // its text is `inputText` (read back: `text` points into it)
        std::string inputText;
        int signal = 0;
    };

    Start start;
    std::vector<Entry> entries;

    // The digest a record keeps of the starting store file (with its
    // write-ahead log when there is one), "absent" for a new folder.
    static std::string StoreDigest(const std::filesystem::path& store);
    // The digest of what `screen` shows now.
    static std::string ScreenDigest(Engine::World& world);

    static std::string StartLine(const Start& start);
    static std::string EntryLine(const Entry& entry);
    // The whole record file; empty with `error` set ("line N: why") when it
    // is damaged, cut short or not a run record.
    static std::optional<RunRecord> Read(const std::filesystem::path& file, std::string& error);
};

}  // namespace App
