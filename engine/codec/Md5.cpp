/*
 * Hashes a byte span through OpenSSL's EVP interface and spells the digest out as hex text; the
 * text overload views its characters as bytes and forwards to the span one.
 */
#include "engine/codec/Md5.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace Engine {

std::string Md5::Hex(std::span<const std::uint8_t> bytes) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    // The chain stops at the first failure, so a null context never reaches OpenSSL and an
    // unfinished digest is never read.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &size) != 1)
        throw std::runtime_error("MD5 is not available from the crypto library");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i) {
        // High nibble first: 0x3a becomes "3", then "a".
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0f];
    }
    return hex;
}

std::string Md5::Hex(std::string_view text) {
    return Hex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace Engine
