#include "platform/base/Md5.h"

#include <openssl/evp.h>

#include <cstdio>

namespace base {

namespace {

// Fetched once: an implicit fetch on every digest costs more than hashing 1 KiB.
const EVP_MD* md5Algorithm() {
    static const EVP_MD* const md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return md;
}

}  // namespace

std::array<uint8_t, 16> Md5::digest(std::string_view bytes) {
    std::array<uint8_t, 16> out{};
    unsigned int length = 0;
    const EVP_MD* md = md5Algorithm();
    if (md == nullptr || EVP_Digest(bytes.data(), bytes.size(), out.data(), &length, md, nullptr) != 1) {
        // Only an OpenSSL set up without its default provider gets here. The all-zero
        // digest then makes every signed request fail at the server, visibly.
        std::fprintf(stderr, "MD5 is not available from the crypto library\n");
        out.fill(0);
    }
    return out;
}

std::string Md5::hex(std::string_view bytes) {
    return hexEncode(digest(bytes));
}

std::string hexEncode(std::span<const uint8_t> bytes, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 0x0F];
    }
    return out;
}

std::string hexEncode(std::string_view bytes, bool upper) {
    return hexEncode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), upper);
}

}  // namespace base
