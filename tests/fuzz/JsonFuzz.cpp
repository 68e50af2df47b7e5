// Feeds arbitrary bytes to the platform's JSON reading, strict and lenient, with and
// without fragments. Reading must neither crash nor throw; what it accepts must be
// describable, and written JSON must read back as the same value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/base/Json.h"

namespace {

void check(const std::optional<base::Value>& value) {
    if (!value) return;
    (void)base::describe(*value);
    (void)base::Json::atPath(*value, "data.a");
    (void)base::Json::text(base::find(*value, "code"));
    (void)base::Json::integer(base::find(*value, "code"));
    if (base::Json::parse(base::Json::writeCompact(*value), true) != value) std::abort();
    if (base::Json::parse(base::Json::writePretty(*value), true) != value) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool fragments : {false, true}) {
        check(base::Json::parse(text, fragments));
        check(base::Json::parseLenient(text, fragments));
    }
    return 0;
}
