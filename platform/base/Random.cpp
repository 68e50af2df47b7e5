#include "platform/base/Random.h"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <random>

#include "platform/base/MainThread.h"
#include "platform/base/Md5.h"

namespace base {

namespace {

std::function<uint32_t()> injectedSource;

// The kernel's generator, which cryptographic libraries seed theirs from; asking
// it directly spares setting up such a library's generator before the game page
// is requested.
uint32_t systemNext32() {
    uint32_t value = 0;
    ssize_t got = 0;
    do {
        got = ::getrandom(&value, sizeof value, 0);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof value)) return value;
    static std::random_device device;
    return device();
}

}  // namespace

uint32_t Random::next32() {
    BASE_ASSERT_MAIN_THREAD();
    if (injectedSource) return injectedSource();
    return systemNext32();
}

void Random::setSource(std::function<uint32_t()> source) {
    BASE_ASSERT_MAIN_THREAD();
    injectedSource = std::move(source);
}

void Random::reset() {
    setSource(nullptr);
}

std::string Random::uuidString() {
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t value = next32();
        for (size_t k = 0; k < 4; ++k) bytes[i + k] = static_cast<uint8_t>(value >> (24 - 8 * k));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    const std::string hex = hexEncode(bytes, true);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

}  // namespace base
