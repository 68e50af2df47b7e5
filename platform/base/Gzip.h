#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// gzip compression for the channel server's bodies and HTTP payloads: whole-buffer
// deflate (libdeflate); inflate in one call (libdeflate) where a gzip trailer states
// the size, streaming with a cap (zlib) otherwise.
//
// Each thread keeps one compressor per kind and one decompressor, reused by every
// call: building fresh compression state costs more than compressing a small body
// (a few hundred kilobytes to set up and fault in each time).

// How hard deflate works; either kind gives a standard gzip stream any gunzip reads.
enum class GzipKind {
    Default,  // level 6, zlib's default
    Fast,     // level 1: the shortest match search; several times faster on text of
              // few distinct characters, for a larger output
};

// Deflate in a gzip container, finished in one call.
std::string gzipCompress(std::string_view bytes, GzipKind kind = GzipKind::Default);

constexpr size_t kGunzipDefaultLimit = 16u << 20;

// Inflates a gzip or a zlib stream (the header tells which). Empty input gives
// empty output. A damaged or truncated stream gives nullopt, and so does one whose
// output would pass maxOutput bytes: inflating stops there, so a small hostile body
// never costs more than maxOutput bytes of memory. Bytes after the end of the
// stream are ignored.
std::optional<std::string> gunzip(std::string_view bytes, size_t maxOutput = kGunzipDefaultLimit);

// gunzip for a large text read once and dropped: the text goes to read, valid only
// during the call, from room the thread reuses (see ScratchBuffer). False, and read
// not called, where gunzip gives nullopt.
bool gunzipAndRead(std::string_view bytes, size_t maxOutput, const std::function<void(std::string_view)>& read);

}  // namespace base
