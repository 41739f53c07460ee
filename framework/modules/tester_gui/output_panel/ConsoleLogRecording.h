#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Lumora::TesterGUI::Output {

// An open console recording: UTF-8 lines, each flushed at once so a crash
// leaves the file complete up to the last message. A write that fails logs
// one error; the recording then takes no more lines.
class ConsoleLogRecording {
public:
    // Creates the file, or empties an existing one; throws std::runtime_error when it cannot.
    explicit ConsoleLogRecording(const std::filesystem::path& path);
    ~ConsoleLogRecording();
    ConsoleLogRecording(const ConsoleLogRecording&) = delete;
    ConsoleLogRecording& operator=(const ConsoleLogRecording&) = delete;

    void WriteLine(std::string_view text);
    bool AcceptsWrites() const { return file_ != nullptr && !failed_; }
    void Close();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace Lumora::TesterGUI::Output
