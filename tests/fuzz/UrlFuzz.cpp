// Feeds arbitrary bytes to net::Url parsing. It must not crash; an address it
// accepts keeps its text and has a scheme, and the port, when there is one, is a
// real port number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/net/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<net::Url> url = net::Url::parse(text);
    if (!url) return 0;
    if (url->absoluteString() != text || url->scheme().empty()) std::abort();
    if (url->port() && (*url->port() < 0 || *url->port() > 65535)) std::abort();
    return 0;
}
