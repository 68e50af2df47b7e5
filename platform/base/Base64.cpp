#include "platform/base/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

namespace base {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of each alphabet character, -1 for everything else.
constexpr std::array<int, 256> kValues = [] {
    std::array<int, 256> values{};
    values.fill(-1);
    for (size_t i = 0; i < kAlphabet.size(); ++i) {
        values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    }
    return values;
}();

// The library works on int lengths, so long inputs go through in chunks; a chunk of
// whole 3-byte groups encodes to whole 4-character groups.
constexpr size_t kEncodeChunk = 3 << 20;
constexpr size_t kDecodeChunk = 4 << 20;
constexpr size_t kLineBytes = 48;  // 64 characters

std::string encodeChunks(std::string_view bytes, size_t chunkBytes, std::string_view separator) {
    const size_t groups = (bytes.size() + 2) / 3;
    const size_t chunks = (bytes.size() + chunkBytes - 1) / chunkBytes;
    // One more byte: the library ends each chunk it writes with a NUL.
    std::string out(groups * 4 + (chunks > 0 ? (chunks - 1) * separator.size() : 0) + 1, '\0');
    size_t used = 0;
    for (size_t offset = 0; offset < bytes.size(); offset += chunkBytes) {
        if (offset > 0) {
            out.replace(used, separator.size(), separator);
            used += separator.size();
        }
        const size_t n = std::min(chunkBytes, bytes.size() - offset);
        used += static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data() + used),
                                                    reinterpret_cast<const unsigned char*>(bytes.data() + offset),
                                                    static_cast<int>(n)));
    }
    out.resize(used);
    return out;
}

// Whether text is whole groups of the alphabet with canonical padding; sets the
// number of "=" at the end.
bool isCanonical(std::string_view text, size_t& padding) {
    if (text.size() % 4 != 0) return false;
    padding = 0;
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const size_t dataEnd = text.size() - padding;
    for (size_t i = 0; i < dataEnd; ++i) {
        if (kValues[static_cast<unsigned char>(text[i])] < 0) return false;
    }
    if (padding == 0) return true;
    // The bits of the last character that no output byte uses must be zero, so that
    // every byte string has exactly one accepted text.
    const int last = kValues[static_cast<unsigned char>(text[dataEnd - 1])];
    return (last & (padding == 2 ? 0x0F : 0x03)) == 0;
}

}  // namespace

std::string Base64::encode(std::string_view bytes) {
    return encodeChunks(bytes, kEncodeChunk, "");
}

std::string Base64::encodeLines64(std::string_view bytes) {
    return encodeChunks(bytes, kLineBytes, "\r\n");
}

std::optional<std::string> Base64::decodeStrict(std::string_view text) {
    size_t padding = 0;
    if (!isCanonical(text, padding)) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    for (size_t offset = 0; offset < text.size(); offset += kDecodeChunk) {
        const size_t n = std::min(kDecodeChunk, text.size() - offset);
        const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data() + offset / 4 * 3),
                                            reinterpret_cast<const unsigned char*>(text.data() + offset),
                                            static_cast<int>(n));
        if (written < 0) return std::nullopt;
    }
    out.resize(out.size() - padding);
    return out;
}

}  // namespace base
