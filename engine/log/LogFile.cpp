/*
 * Writes engine log messages to a file through a log subscription. Open moves the older files up
 * one number, opens a fresh one and passes it in a shared Sink to the constructor, which
 * subscribes; from then on each message is formatted and flushed on the thread that logged it. The
 * path of the latest opened log sits in a process-wide slot with its own mutex.
 */
#include "engine/log/LogFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <system_error>

namespace Engine {

struct LogFile::Sink {
    std::mutex mutex;
    std::FILE* file = nullptr;

    void Write(const LogMessage& message) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::tm utc{};
        gmtime_r(&now.tv_sec, &utc);
        char stamp[96];
        // Milliseconds come from whole division of the nanoseconds: 45600000 prints as .045.
        std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02dT%02d:%02d:%02d.%03ldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                      utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, now.tv_nsec / 1000000);
        std::lock_guard lock(mutex);
        // The destructor nulls the file under this same mutex, so it cannot close between the
        // check and the writes.
        if (file == nullptr) return;
        std::fprintf(file, "%s [%s] %s", stamp, Log::TypeName(message.type), message.message.c_str());
        if (!message.context.empty()) std::fprintf(file, " (%s)", message.context.c_str());
        std::fputc('\n', file);
        if (!message.stackTrace.empty()) std::fprintf(file, "%s\n", message.stackTrace.c_str());
        std::fflush(file);
    }
};

std::filesystem::path LogFile::RunFile(const std::filesystem::path& folder, std::string_view name, int index) {
    std::string file(name);
    if (index > 0) file += "." + std::to_string(index);
    return folder / (file + ".log");
}

std::unique_ptr<LogFile> LogFile::Open(const std::filesystem::path& folder, std::string_view name, int keep,
                                       std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot make " + folder.string() + ": " + ec.message();
        return nullptr;
    }
    // The oldest kept file is overwritten by the one after it.
    for (int index = keep - 1; index >= 1; --index) {
        // Goes from the highest number down so that no file is overwritten before it has moved:
        // with keep 3, NAME.1.log becomes NAME.2.log, then NAME.log becomes NAME.1.log.
        const auto from = RunFile(folder, name, index - 1);
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, RunFile(folder, name, index), ec);
    }
    const auto path = RunFile(folder, name, 0);
    auto sink = std::make_shared<Sink>();
    sink->file = std::fopen(path.c_str(), "w");
    if (sink->file == nullptr) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(path, std::move(sink)));
}

namespace {

// The file of the open log: the engine log itself is the process's.
struct OpenLogFilePath {
    std::mutex mutex;
    std::filesystem::path path;
};

OpenLogFilePath& TheOpenLogFilePath() {
    static OpenLogFilePath open;
    return open;
}

}  // namespace

LogFile::LogFile(std::filesystem::path path, std::shared_ptr<Sink> sink)
    : path_(std::move(path)), sink_(std::move(sink)) {
    subscription_ = Log::Subscribe([sink = sink_](const LogMessage& message) { sink->Write(message); });
    std::lock_guard lock(TheOpenLogFilePath().mutex);
    TheOpenLogFilePath().path = path_;
}

std::filesystem::path LogFile::OpenPath() {
    std::lock_guard lock(TheOpenLogFilePath().mutex);
    return TheOpenLogFilePath().path;
}

LogFile::~LogFile() {
    {
        std::lock_guard lock(TheOpenLogFilePath().mutex);
        // A log opened later may have put its own path here, and that one must stay.
        if (TheOpenLogFilePath().path == path_) TheOpenLogFilePath().path.clear();
    }
    subscription_.Reset();
    // Unsubscribing does not wait for deliveries already under way, so taking the lock lets a line
    // in progress finish before the close.
    std::lock_guard lock(sink_->mutex);
    std::fclose(sink_->file);
    sink_->file = nullptr;
}

}  // namespace Engine
