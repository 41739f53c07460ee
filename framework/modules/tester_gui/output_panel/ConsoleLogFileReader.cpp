/*
 * Loads the end of a log file into memory and splits it into lines for replay. Lines are first
 * gathered as views into the loaded data and copied once the surplus is gone, so the data must
 * outlive the views. Whatever is left out or fails is reported in the result, not thrown.
 */
#include "framework/modules/tester_gui/output_panel/ConsoleLogFileReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string_view>

#include "engine/text/Utf16.h"
#include "framework/modules/tester_gui/output_panel/ConsoleLineHandler.h"

namespace Lumora::TesterGUI::Output {

namespace fs = std::filesystem;

namespace {

// A replayed line as the console keeps it: valid UTF-8, cut at the limit.
std::string ReplayLine(std::string_view raw) {
    // Repair comes before the cut because it can lengthen the line: U+FFFD takes three bytes where
    // a stray byte took one. The suffix is added after the cut, so a cut line exceeds the limit by
    // the suffix's length.
    std::string line = Engine::Utf16::ToValidUtf8(raw);
    if (line.size() > ConsoleLogFileReader::MaxLineBytes) {
        line.resize(Engine::Utf16::PrefixBytes(line, ConsoleLogFileReader::MaxLineBytes).size());
        line += ConsoleLineHandler::TrimmedSuffix;
    }
    return line;
}

}  // namespace

ConsoleLogFileReader::Result ConsoleLogFileReader::Read(const fs::path& path) {
    Result result;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Checked before opening, since opening a named pipe could block. A path refused here leaves
    // found false.
    if (ec || !fs::is_regular_file(status)) return result;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return result;
    result.found = true;
    const std::uintmax_t size = fs::file_size(path, ec);
    bool dropFirst = false;
    if (!ec && size > MaxReadBytes) {
        // Only the tail: a 200 MB file must not cost 200 MB.
        if (fseeko(file, static_cast<off_t>(size - MaxReadBytes), SEEK_SET) == 0) {
            dropFirst = true;
            result.cut = true;
        }
    }
    std::string data;
    data.reserve(static_cast<std::size_t>(ec ? 0 : std::min<std::uintmax_t>(size, MaxReadBytes)));
    char chunk[1 << 16];
    // The bound is tested on the data itself, so it also holds when the size is unknown or the
    // file grows during the read.
    while (data.size() < MaxReadBytes) {
        const std::size_t want = std::min<std::size_t>(sizeof chunk, MaxReadBytes - data.size());
        const std::size_t got = std::fread(chunk, 1, want, file);
        data.append(chunk, got);
        if (got < want) {
            if (std::ferror(file)) result.readError = std::strerror(errno);
            break;
        }
    }
    std::fclose(file);

    std::string_view text = data;
    if (dropFirst) {
        // The read may have begun inside a line. A tail of "ror\r\nnext" is reduced to "next"; a
        // tail without a line break is dropped whole.
        const std::size_t firstBreak = text.find_first_of("\r\n");
        text = firstBreak == std::string_view::npos ? std::string_view() : text.substr(firstBreak);
        if (text.starts_with("\r\n")) text.remove_prefix(2);
        else if (!text.empty()) text.remove_prefix(1);
    }
    // The newest MaxLines lines, as views first so only kept lines are copied.
    std::deque<std::string_view> kept;
    std::size_t at = 0;
    // Accepts \n, \r and \r\n as breaks. "a\r\nb\n\nc" gives a, b, an empty line and c; a break at
    // the very end adds no further empty line.
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = text.size();
        kept.push_back(text.substr(at, end - at));
        ++result.linesSeen;
        if (kept.size() > MaxLines) kept.pop_front();
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        at = end + 1;
    }
    // With 100001 lines the oldest has been pushed out, so the result counts as cut.
    if (result.linesSeen > kept.size()) result.cut = true;
    result.lines.reserve(kept.size());
    for (std::string_view line : kept) {
        if (line.size() > MaxLineBytes) result.cut = true;
        result.lines.push_back(ReplayLine(line));
    }
    return result;
}

}  // namespace Lumora::TesterGUI::Output
