#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct InflateResult {
    std::vector<std::uint8_t> bytes;
    std::string error;  // empty on success

    bool Ok() const { return error.empty(); }
    explicit operator bool() const { return Ok(); }
};

// Gzip decompression (one or more concatenated members). Output beyond
// `maxSize` bytes is an error, so a tiny hostile input cannot exhaust memory.
class Gzip {
public:
    static constexpr std::size_t kDefaultMaxSize = 64u * 1024u * 1024u;
    static InflateResult Inflate(std::span<const std::uint8_t> compressed, std::size_t maxSize = kDefaultMaxSize);
};

}  // namespace Engine
