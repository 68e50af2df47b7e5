#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// gzip compression for the channel server's bodies (zlib).

// Deflate in a gzip container at the default level, finished in one call.
std::string gzipCompress(std::string_view bytes);

constexpr size_t kGunzipDefaultLimit = 16u << 20;

// Inflates a gzip or a zlib stream (the header tells which). Empty input gives
// empty output. A damaged or truncated stream gives nullopt, and so does one whose
// output would pass maxOutput bytes: inflating stops there, so a small hostile body
// never costs more than maxOutput bytes of memory. Bytes after the end of the
// stream are ignored.
std::optional<std::string> gunzip(std::string_view bytes, size_t maxOutput = kGunzipDefaultLimit);

}  // namespace base
