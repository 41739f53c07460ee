#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Lumora::TesterGUI::Output {

// Reads a recorded console file for replay. The file is outside input: only
// regular files, at most the last MaxReadBytes (the partial first line
// dropped), the newest MaxLines lines, each cut at MaxLineBytes; invalid
// UTF-8 becomes U+FFFD. A read error keeps what was read.
class ConsoleLogFileReader {
public:
    static constexpr std::uintmax_t MaxReadBytes = 64ull * 1024 * 1024;
    static constexpr std::size_t MaxLines = 100000;
    static constexpr std::size_t MaxLineBytes = 32 * 1024;

    struct Result {
        bool found = false;
        std::vector<std::string> lines;
        // Lines seen in what was read, before the newest MaxLines were kept.
        std::size_t linesSeen = 0;
        // Part of the file or of its lines left out.
        bool cut = false;
        std::string readError;
    };

    static Result Read(const std::filesystem::path& path);
};

}  // namespace Lumora::TesterGUI::Output
