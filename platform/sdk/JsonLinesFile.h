#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine {
class World;
}

namespace Platform {

// An append-only file of JSON lines that an SDK stand-in writes what it was
// told to (analytics events), so a player or tester can read it. The first
// failure to open or write is reported once under `owner`; later lines are
// dropped. An empty path (a world without a data folder) writes nothing.
class JsonLinesFile {
public:
    JsonLinesFile(std::filesystem::path path, std::string owner);
    // The file at `relative` in the world's persistent data folder; none
    // (events kept in memory) for a world without one, such as a benchmark,
    // instead of writing into the working folder.
    JsonLinesFile(const Engine::World& world, const std::filesystem::path& relative, std::string owner);

    void Append(const nlohmann::ordered_json& line);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::string owner_;
    std::ofstream file_;
    bool failed_ = false;
};

}  // namespace Platform
