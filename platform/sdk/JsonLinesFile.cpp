/*
 * Appends JSON values to a file, one per line, opening it on the first Append and keeping it open.
 * An empty path, a failed open or a failed write sets failed_, which nothing resets, so trouble is
 * logged once at most.
 */
#include "platform/sdk/JsonLinesFile.h"

#include <system_error>
#include <utility>

#include "engine/core/World.h"
#include "engine/log/Log.h"

namespace Platform {

// failed_ tests the member, not the moved-from parameter, which relies on path_ being declared
// before it.
JsonLinesFile::JsonLinesFile(std::filesystem::path path, std::string owner)
    : path_(std::move(path)), owner_(std::move(owner)), failed_(path_.empty()) {}

JsonLinesFile::JsonLinesFile(const Engine::World& world, const std::filesystem::path& relative, std::string owner)
    : JsonLinesFile(world.paths().PersistentDataPath().empty() ? std::filesystem::path()
                                                               : world.paths().PersistentDataPath() / relative,
                    std::move(owner)) {}

void JsonLinesFile::Append(const nlohmann::ordered_json& line) {
    if (failed_) return;
    if (!file_.is_open()) {
        std::error_code error;
        // The error code is ignored because a missing folder makes the open below fail, and that
        // is reported.
        std::filesystem::create_directories(path_.parent_path(), error);
        file_.open(path_, std::ios::app);
        if (!file_.is_open()) {
            failed_ = true;
            Engine::Log::Error(owner_ + ": cannot open " + path_.string() + "; events are kept in memory only");
            return;
        }
    }
    // The replace handler substitutes invalid UTF-8, where the default would throw.
    file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed before the check so that a buffered write error shows up here.
    file_.flush();
    if (!file_) {
        failed_ = true;
        Engine::Log::Error(owner_ + ": cannot write " + path_.string() + "; events are kept in memory only");
    }
}

}  // namespace Platform
