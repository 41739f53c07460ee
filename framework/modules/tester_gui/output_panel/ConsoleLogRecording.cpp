/*
 * Owns the file handle of a recording from construction until it is closed, and remembers a failed
 * write so that later lines are refused.
 */
#include "framework/modules/tester_gui/output_panel/ConsoleLogRecording.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "framework/modules/foundation/Log.h"

namespace Lumora::TesterGUI::Output {

ConsoleLogRecording::ConsoleLogRecording(const std::filesystem::path& path) : path_(path) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);  // failure shows at the open
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) throw std::runtime_error("cannot create " + path.string() + ": " + std::strerror(errno));
}

ConsoleLogRecording::~ConsoleLogRecording() { Close(); }

void ConsoleLogRecording::WriteLine(std::string_view text) {
    if (!AcceptsWrites()) return;
    // The steps stop at the first failure. The flush is part of the test because buffered text may
    // fail only when it reaches the file.
    const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fputc('\n', file_) != EOF &&
                         std::fflush(file_) == 0;
    if (!written) {
        // Set before logging, so if the error message itself came back as a line to record, it
        // would be refused instead of failing again.
        failed_ = true;
        Log::Error("[TesterGUI] Could not write to " + path_.string() + ": " + std::strerror(errno) +
                   "; the recording stops taking lines");
    }
}

// Clearing the handle makes a second call harmless, such as the destructor's after an explicit
// close.
void ConsoleLogRecording::Close() {
    if (file_ == nullptr) return;
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace Lumora::TesterGUI::Output
