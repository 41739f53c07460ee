#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log/Log.h"

namespace Engine {

// Every engine log line of this process, info included, appended to a file
// while the object lives. Opening rotates the earlier runs' files, so the last
// `keep` runs stay: NAME.log (this run), NAME.1.log (the one before), ...
// Each line is written and flushed at once, so a crash keeps what came before.
class LogFile {
public:
    // Null with `error` set when the folder or file cannot be made.
    static std::unique_ptr<LogFile> Open(const std::filesystem::path& folder, std::string_view name, int keep,
                                         std::string& error);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The file of the log open in this process; empty while none is.
    static std::filesystem::path OpenPath();
    // NAME.log for index 0, NAME.<index>.log after it.
    static std::filesystem::path RunFile(const std::filesystem::path& folder, std::string_view name, int index);

private:
    struct Sink;
    LogFile(std::filesystem::path path, std::shared_ptr<Sink> sink);

    std::filesystem::path path_;
    // Shared with the subscription: a line logged on another thread while the
    // file closes still finds it (and writes nothing).
    std::shared_ptr<Sink> sink_;
    LogSubscription subscription_;
};

}  // namespace Engine
