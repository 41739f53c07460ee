/*
 * Finds a movie's length by walking the box structure of the file. ReadDuration searches the whole
 * file for "moov", then searches that body for "mvhd", and divides the duration by the time scale.
 * The walk reads box headers and seeks past the bodies it does not need, so the cost does not grow
 * with the size of the media data. Failures along the way give an empty result.
 */
#include "engine/media/Mp4Header.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>

namespace Engine {

namespace {

// The first byte is the most significant: 00 00 03 e8 gives 1000. At most 8 bytes fit the result.
std::uint64_t Mp4BigEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

// The body [offset, end) of the first box of `type` among the boxes in [begin, end).
bool FindMp4Box(std::ifstream& in, std::uint64_t begin, std::uint64_t end, const char* type, std::uint64_t& bodyBegin,
                std::uint64_t& bodyEnd) {
    std::uint64_t at = begin;
    // Fewer than 8 bytes left cannot hold a box header, so the walk stops there.
    while (at + 8 <= end) {
        unsigned char header[16];
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(reinterpret_cast<char*>(header), 8)) return false;
        std::uint64_t size = Mp4BigEndian(header, 4);
        std::uint64_t headerSize = 8;
        if (size == 1) {  // a 64-bit size follows the type
            if (at + 16 > end || !in.read(reinterpret_cast<char*>(header + 8), 8)) return false;
            size = Mp4BigEndian(header + 8, 8);
            headerSize = 16;
        } else if (size == 0) {  // to the end of the enclosing range
            // A box at 100 in a range ending at 500 gets size 400.
            size = end - at;
        }
        // A size smaller than its header, or past the range, ends the walk rather than looping on it.
        if (size < headerSize || size > end - at) return false;
        if (std::memcmp(header + 4, type, 4) == 0) {
            bodyBegin = at + headerSize;
            bodyEnd = at + size;
            return true;
        }
        // The check above guarantees a size of at least 8, so the position moves forward and stays
        // within the range.
        at += size;
    }
    return false;
}

}  // namespace

std::optional<double> Mp4Header::ReadDuration(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length <= 0) return std::nullopt;
    std::uint64_t moovBegin = 0, moovEnd = 0, mvhdBegin = 0, mvhdEnd = 0;
    if (!FindMp4Box(in, 0, static_cast<std::uint64_t>(length), "moov", moovBegin, moovEnd)) return std::nullopt;
    if (!FindMp4Box(in, moovBegin, moovEnd, "mvhd", mvhdBegin, mvhdEnd)) return std::nullopt;
    std::array<unsigned char, 32> body{};
    const std::uint64_t available = mvhdEnd - mvhdBegin;
    // The version 0 layout is read up to byte 20: time scale at 12, duration at 16.
    if (available < 20) return std::nullopt;
    in.clear();
    in.seekg(static_cast<std::streamoff>(mvhdBegin));
    // Reads what the box has, up to 32 bytes, so a shorter version 0 body does not fail the read.
    if (!in.read(reinterpret_cast<char*>(body.data()), static_cast<std::streamsize>(std::min<std::uint64_t>(available, 32))))
        return std::nullopt;
    std::uint64_t timeScale = 0, duration = 0;
    bool unknown = false;
    if (body[0] == 1) {  // version 1: 64-bit times and duration
        // The 64-bit fields push the time scale to byte 20 and the duration to bytes 24 to 31, so
        // 32 bytes are needed.
        if (available < 32) return std::nullopt;
        timeScale = Mp4BigEndian(body.data() + 20, 4);
        duration = Mp4BigEndian(body.data() + 24, 8);
        unknown = duration == std::numeric_limits<std::uint64_t>::max();
    } else if (body[0] == 0) {
        timeScale = Mp4BigEndian(body.data() + 12, 4);
        duration = Mp4BigEndian(body.data() + 16, 4);
        unknown = duration == 0xffffffffu;
    } else {
        return std::nullopt;
    }
    if (timeScale == 0 || unknown) return std::nullopt;
    // A duration of 90500 at a time scale of 1000 gives 90.5 seconds.
    return static_cast<double>(duration) / static_cast<double>(timeScale);
}

}  // namespace Engine
