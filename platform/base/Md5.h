#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace base {

// The MD5 digest (RFC 1321) that request signs and the device fingerprint are built
// on. Not a security measure: the servers define the sign rule, and MD5 is what they
// check.
class Md5 {
public:
    static std::array<uint8_t, 16> digest(std::string_view bytes);
    // The digest as 32 lower-case hexadecimal digits, in digest order.
    static std::string hex(std::string_view bytes);
};

// Two hexadecimal digits per byte, in byte order.
std::string hexEncode(std::span<const uint8_t> bytes, bool upper = false);
std::string hexEncode(std::string_view bytes, bool upper = false);

}  // namespace base
