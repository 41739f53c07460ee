/*
 * Unpacks gzip data held in memory, through a fixed buffer and up to a size limit. Members that
 * follow one another are joined into one output. A failure leaves an error text and no bytes.
 */
#include "engine/codec/Gzip.h"

#include <zlib.h>

#include <climits>

namespace Engine {

InflateResult Gzip::Inflate(std::span<const std::uint8_t> compressed, std::size_t maxSize) {
    InflateResult result;
    if (compressed.empty()) {
        result.error = "gzip: no data";
        return result;
    }
    z_stream stream{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        result.error = "gzip: cannot start the decoder";
        return result;
    }
    stream.next_in = const_cast<Bytef*>(compressed.data());
    std::size_t remainingIn = compressed.size();
    std::uint8_t buffer[64 * 1024];
    int rc = Z_OK;
    for (;;) {
        if (stream.avail_in == 0 && remainingIn > 0) {
            // The zlib count is a uInt, so larger input is handed over in portions.
            stream.avail_in = static_cast<uInt>(std::min<std::size_t>(remainingIn, UINT_MAX));
            remainingIn -= stream.avail_in;
        }
        stream.next_out = buffer;
        stream.avail_out = sizeof buffer;
        rc = inflate(&stream, Z_NO_FLUSH);
        std::size_t produced = sizeof buffer - stream.avail_out;
        // Checked before appending, so the result never grows past the limit; exactly maxSize
        // bytes still pass.
        if (result.bytes.size() + produced > maxSize) {
            result.error = "gzip: output exceeds the limit of " + std::to_string(maxSize) + " bytes";
            break;
        }
        result.bytes.insert(result.bytes.end(), buffer, buffer + produced);
        if (rc == Z_STREAM_END) {
            if (stream.avail_in == 0 && remainingIn == 0) break;
            // The reset keeps the unread input, so decoding goes on at the next member's header.
            if (inflateReset(&stream) != Z_OK) {  // another member follows
                result.error = "gzip: cannot continue with the next member";
                break;
            }
            continue;
        }
        // No progress and no input left means the data was cut short; with input left, the next
        // round refills.
        if (rc == Z_BUF_ERROR && stream.avail_in == 0 && remainingIn == 0) {
            result.error = "gzip: data ends before the stream does";
            break;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            result.error = std::string("gzip: ") + (stream.msg ? stream.msg : "broken data");
            break;
        }
    }
    inflateEnd(&stream);
    if (!result.Ok()) result.bytes.clear();
    return result;
}

}  // namespace Engine
