/*
 * Checks gzip inflation and MD5 hashing on known, damaged and oversized input. Valid gzip streams
 * are made in the test with zlib and then joined, cut or altered, so each failing case starts from
 * data whose fault is known.
 */
#include "engine/codec/Gzip.h"
#include "engine/codec/Md5.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> GzipOf(std::string_view text) {
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // wrapper.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // Room for the worst case up front lets a single deflate call with Z_FINISH reach
    // Z_STREAM_END. The buffer is then cut down to the bytes really written.
    std::vector<std::uint8_t> out(deflateBound(&stream, text.size()) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

TEST(Gzip, InflatesKnownTextAndConcatenatedMembers) {
    const std::string config = R"({"servicesFacade":{"a":1},"CoreAssets":{"b":[1,2,3]}})";
    auto inflated = Engine::Gzip::Inflate(GzipOf(config));
    ASSERT_TRUE(inflated) << inflated.error;
    EXPECT_EQ(std::string(inflated.bytes.begin(), inflated.bytes.end()), config);

    auto twoMembers = GzipOf("first,");
    auto second = GzipOf("second");
    twoMembers.insert(twoMembers.end(), second.begin(), second.end());
    // A gzip stream may hold several members in a row, and a reader that stops after the first
    // would return just "first,".
    auto both = Engine::Gzip::Inflate(twoMembers);
    ASSERT_TRUE(both) << both.error;
    EXPECT_EQ(std::string(both.bytes.begin(), both.bytes.end()), "first,second");
}

TEST(Gzip, BadOrOversizedInputFailsCleanly) {
    const std::string big(1 << 20, 'z');  // compresses to about a kilobyte
    auto bomb = GzipOf(big);
    auto truncated = GzipOf("some text that will be cut short");
    // The gzip trailer has 8 bytes, so cutting 6 leaves the compressed data whole and only the
    // trailer incomplete.
    truncated.resize(truncated.size() - 6);
    auto flipped = GzipOf("payload");
    // The last four bytes are the length and the four before them the checksum, so size - 5 hits
    // the checksum's last byte.
    flipped[flipped.size() - 5] ^= 0xff;  // the length/checksum trailer no longer matches
    // The fixed seed yields the same noise on every run.
    std::mt19937 random(3);
    std::vector<std::uint8_t> noise(512);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        std::size_t limit;
    };
    const Case cases[] = {
        {"over the size limit", bomb, 64 * 1024},
        {"truncated", truncated, Engine::Gzip::kDefaultMaxSize},
        {"damaged trailer", flipped, Engine::Gzip::kDefaultMaxSize},
        {"random bytes", noise, Engine::Gzip::kDefaultMaxSize},
        {"plain text", Bytes("{\"not\":\"gzip\"}"), Engine::Gzip::kDefaultMaxSize},
        {"empty", {}, Engine::Gzip::kDefaultMaxSize},
    };
    for (const auto& c : cases) {
        auto result = Engine::Gzip::Inflate(c.bytes, c.limit);
        EXPECT_FALSE(result) << c.name;
        // Failure must not hand out partial output, even where some of the data could be inflated
        // before the fault was met.
        EXPECT_TRUE(result.bytes.empty()) << c.name;
    }
    EXPECT_TRUE(Engine::Gzip::Inflate(bomb, big.size()));  // exactly at the limit is fine
}

TEST(Md5, MatchesKnownVectors) {
    EXPECT_EQ(Engine::Md5::Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Engine::Md5::Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Engine::Md5::Hex("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    const std::vector<std::uint8_t> bytes{0x00, 0xff};
    // The explicit length of 2 is needed because a view made from the bare literal would end at
    // its leading zero byte.
    EXPECT_EQ(Engine::Md5::Hex(bytes), Engine::Md5::Hex(std::string_view("\0\xff", 2)));
}

}  // namespace
