#include "platform/base/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <new>

namespace base {

namespace {

// zlib counts in uInt; longer inputs and outputs go through in chunks of this size.
constexpr size_t kChunk = UINT_MAX;
constexpr int kGzipWindow = 15 + 16;        // window 2^15, gzip container
constexpr int kAutoDetectWindow = 15 + 32;  // window 2^15, gzip or zlib header

uInt chunkOf(size_t remaining) {
    return static_cast<uInt>(std::min(remaining, kChunk));
}

// Hands zlib the next chunk of bytes once it has taken the last one; inLeft counts
// the bytes not yet handed over.
void feed(z_stream& stream, std::string_view bytes, size_t& inLeft) {
    if (stream.avail_in != 0 || inLeft == 0) return;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data())) + (bytes.size() - inLeft);
    stream.avail_in = chunkOf(inLeft);
    inLeft -= stream.avail_in;
}

}  // namespace

std::string gzipCompress(std::string_view bytes) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::bad_alloc();  // the only way the init fails with these parameters
    }
    // The bound is room enough to finish in one call.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    size_t inLeft = bytes.size();
    size_t outUsed = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        feed(stream, bytes, inLeft);
        if (outUsed == out.size()) out.resize(out.size() + out.size() / 2);  // past the bound: not expected
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + outUsed);
        stream.avail_out = chunkOf(out.size() - outUsed);
        const uInt offered = stream.avail_out;
        rc = deflate(&stream, inLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
        outUsed += offered - stream.avail_out;
    }
    deflateEnd(&stream);
    out.resize(outUsed);
    return out;
}

std::optional<std::string> gunzip(std::string_view bytes, size_t maxOutput) {
    std::string out;
    if (bytes.empty()) return out;
    z_stream stream{};
    if (inflateInit2(&stream, kAutoDetectWindow) != Z_OK) return std::nullopt;
    std::array<Bytef, 64 * 1024> buffer;
    size_t inLeft = bytes.size();
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        feed(stream, bytes, inLeft);
        stream.next_out = buffer.data();
        stream.avail_out = static_cast<uInt>(buffer.size());
        rc = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = buffer.size() - stream.avail_out;
        // Z_BUF_ERROR means no progress was possible: the input ended mid-stream.
        const bool failed = rc != Z_OK && rc != Z_STREAM_END;
        if (failed || produced > maxOutput - out.size()) {
            inflateEnd(&stream);
            return std::nullopt;
        }
        if (out.size() + produced > out.capacity()) {
            // Grow geometrically, but never past the cap.
            out.reserve(std::min(std::max(out.capacity() * 2, out.size() + produced), maxOutput));
        }
        out.append(reinterpret_cast<const char*>(buffer.data()), produced);
    }
    inflateEnd(&stream);
    return out;
}

}  // namespace base
