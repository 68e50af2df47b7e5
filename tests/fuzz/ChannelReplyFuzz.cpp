// Feeds arbitrary bytes to the channel reply decoder, both as the raw body and
// wrapped in a valid gzip stream (so that the unscrambling and Base64 stages see
// the input too). The decoder must neither crash nor throw, and what it accepts must
// come back unchanged through the server's reply coder. Every text of an accepted
// reply goes through the channel's address test, as avatars and update addresses
// do: texts of any length must not exhaust the stack.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "channel/base/ChannelStrings.h"
#include "channel/base/DecodeGzipBase64.h"
#include "platform/base/Gzip.h"

namespace {

const DecodeGzipBase64::KeyTable& table() {
    static const DecodeGzipBase64::KeyTable keys =
        *DecodeGzipBase64::keyTableFromText("O7Xy*-j0Tp+fA(/][,Du\\t3Bi|%2$Ixm6@{HsJ}aQkzKYNw;vWqRd1Er8C^ncU`Z");
    return keys;
}

void testAddresses(const base::Value& value) {
    if (value.is_string()) {
        (void)ChannelStrings::isURL(value.get_ref<const std::string&>());
        return;
    }
    if (value.is_structured()) {
        for (const base::Value& member : value) testAddresses(member);
    }
}

void check(std::string_view body) {
    std::optional<base::Value> reply = DecodeGzipBase64::decodingJSON(body, table());
    if (!reply) return;
    testAddresses(*reply);
    std::optional<std::string> again = DecodeGzipBase64::codingReply(*reply, table());
    if (!again || DecodeGzipBase64::decodingJSON(*again, table()) != reply) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    check(base::gzipCompress(bytes));
    return 0;
}
