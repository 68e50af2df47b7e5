#include "platform/base/Gzip.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <new>

#include "platform/base/ScratchBuffer.h"

namespace base {

namespace {

// zlib counts in uInt; longer inputs and outputs go through in chunks of this size.
constexpr size_t kChunk = UINT_MAX;
constexpr int kAutoDetectWindow = 15 + 32;  // window 2^15, gzip or zlib header
constexpr size_t kGzipKinds = 2;
constexpr int kDefaultLevel = 6;  // zlib's default
// The most a deflate stream can grow its input (a run of one byte), and a first
// guess of the output where the stream does not say its size.
constexpr size_t kMaxInflateRatio = 1032;
constexpr size_t kFirstGuessRatio = 4;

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

// A compressor made once per thread and kind (its tables take a few hundred
// kilobytes), reused by every call.
class Compressor {
public:
    explicit Compressor(GzipKind kind)
        : compressor_(libdeflate_alloc_compressor(kind == GzipKind::Fast ? 1 : kDefaultLevel)) {
        if (!compressor_) throw std::bad_alloc();
    }
    ~Compressor() { libdeflate_free_compressor(compressor_); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    libdeflate_compressor* get() const { return compressor_; }

private:
    libdeflate_compressor* compressor_;
};

// A zlib stream set up once per thread, reset before each use.
class Inflater {
public:
    Inflater() {
        if (inflateInit2(&stream_, kAutoDetectWindow) != Z_OK) throw std::bad_alloc();
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // A call that failed may have left input behind: reset does not drop it.
    z_stream& reset() {
        inflateReset(&stream_);
        stream_.next_in = nullptr;
        stream_.avail_in = 0;
        return stream_;
    }

private:
    z_stream stream_{};
};

libdeflate_compressor* compressorFor(GzipKind kind) {
    thread_local std::array<std::unique_ptr<Compressor>, kGzipKinds> compressors;
    auto& compressor = compressors[static_cast<size_t>(kind)];
    if (!compressor) compressor = std::make_unique<Compressor>(kind);
    return compressor->get();
}

z_stream& inflater() {
    thread_local Inflater inflater;
    return inflater.reset();
}

// One-call inflate (libdeflate), for a gzip stream whose trailer states its size.
class Decompressor {
public:
    Decompressor() : decompressor_(libdeflate_alloc_decompressor()) {
        if (!decompressor_) throw std::bad_alloc();
    }
    ~Decompressor() { libdeflate_free_decompressor(decompressor_); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    libdeflate_decompressor* get() const { return decompressor_; }

private:
    libdeflate_decompressor* decompressor_;
};

bool isGzip(std::string_view bytes) {
    return bytes.size() >= 18 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
           static_cast<unsigned char>(bytes[1]) == 0x8b;
}

// The most the input can inflate to within the cap.
size_t mostOutput(std::string_view bytes, size_t maxOutput) {
    return std::min(maxOutput, bytes.size() * kMaxInflateRatio);
}

// The length a gzip trailer states (modulo 2^32, so only a hint), when the input
// can inflate to it within the cap.
std::optional<size_t> statedSize(std::string_view bytes, size_t maxOutput) {
    if (!isGzip(bytes)) return std::nullopt;
    const auto* tail = reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size() - 4);
    const size_t stated = size_t{tail[0]} | size_t{tail[1]} << 8 | size_t{tail[2]} << 16 | size_t{tail[3]} << 24;
    if (stated > mostOutput(bytes, maxOutput)) return std::nullopt;
    return stated;
}

// Inflates a gzip stream into room bytes at out in one call: the output's length,
// or nothing when it does not fit or fails for any reason (the streaming inflate
// then decides, so both paths accept and refuse the same streams).
std::optional<size_t> inflateWhole(std::string_view bytes, char* out, size_t room) {
    thread_local Decompressor decompressor;
    size_t inUsed = 0;
    size_t outUsed = 0;
    if (libdeflate_gzip_decompress_ex(decompressor.get(), bytes.data(), bytes.size(), out, room, &inUsed, &outUsed) !=
        LIBDEFLATE_SUCCESS) {
        return std::nullopt;
    }
    return outUsed;
}

// Streaming inflate with the cap, for zlib streams and gzip streams whose trailer
// does not state their size (more than 4 GiB, bytes after the stream) or that fail.
std::optional<std::string> inflateStreaming(std::string_view bytes, size_t maxOutput) {
    z_stream& stream = inflater();
    // Inflate straight into the result, growing it geometrically up to the cap; one
    // byte of room past the cap tells a stream that would pass it.
    std::string out(std::max<size_t>(std::min(bytes.size() * kFirstGuessRatio, mostOutput(bytes, maxOutput)), 64) + 1,
                    '\0');
    size_t inLeft = bytes.size();
    size_t outUsed = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        feed(stream, bytes, inLeft);
        if (outUsed == out.size()) {
            if (out.size() > maxOutput) return std::nullopt;
            out.resize(std::min(out.size() * 2, maxOutput + 1));
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + outUsed);
        stream.avail_out = chunkOf(out.size() - outUsed);
        const uInt offered = stream.avail_out;
        rc = inflate(&stream, Z_NO_FLUSH);
        outUsed += offered - stream.avail_out;
        // Z_BUF_ERROR means no progress was possible with room to write: the input
        // ended mid-stream.
        if ((rc != Z_OK && rc != Z_STREAM_END) || outUsed > maxOutput) return std::nullopt;
    }
    out.resize(outUsed);
    return out;
}

}  // namespace

std::string gzipCompress(std::string_view bytes, GzipKind kind) {
    libdeflate_compressor* compressor = compressorFor(kind);
    // Deflate writes into room of the bound's size (always enough); the result takes
    // only the bytes used.
    thread_local ScratchBuffer room;
    const size_t bound = libdeflate_gzip_compress_bound(compressor, bytes.size());
    const ScratchBuffer::Lease lease = room.borrow(bound);
    const size_t used = libdeflate_gzip_compress(compressor, bytes.data(), bytes.size(), lease.data(), bound);
    return std::string(lease.data(), used);
}

std::optional<std::string> gunzip(std::string_view bytes, size_t maxOutput) {
    if (bytes.empty()) return std::string();
    if (const std::optional<size_t> stated = statedSize(bytes, maxOutput)) {
        std::string out(*stated, '\0');
        if (const std::optional<size_t> used = inflateWhole(bytes, out.data(), out.size())) {
            out.resize(*used);
            return out;
        }
    }
    return inflateStreaming(bytes, maxOutput);
}

bool gunzipAndRead(std::string_view bytes, size_t maxOutput, const std::function<void(std::string_view)>& read) {
    if (bytes.empty()) {
        read({});
        return true;
    }
    if (const std::optional<size_t> stated = statedSize(bytes, maxOutput)) {
        thread_local ScratchBuffer room;
        const ScratchBuffer::Lease lease = room.borrow(*stated);
        if (const std::optional<size_t> used = inflateWhole(bytes, lease.data(), *stated)) {
            read(std::string_view(lease.data(), *used));
            return true;
        }
    }
    const std::optional<std::string> out = inflateStreaming(bytes, maxOutput);
    if (!out) return false;
    read(*out);
    return true;
}

}  // namespace base
