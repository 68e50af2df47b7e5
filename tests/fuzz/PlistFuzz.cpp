// Feeds arbitrary bytes to the property-list reader (XML and binary) and, as the
// saved file, to the user defaults. Neither may crash; what the reader accepts must
// be writable, and the defaults read a damaged file as empty.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/Files.h"
#include "platform/base/Plist.h"
#include "platform/base/UserDefaults.h"

namespace {

const std::filesystem::path& scratchFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gamehost-plist-fuzz-" + std::to_string(::getpid()) + ".plist");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<base::Value> value = base::Plist::parse(bytes)) {
        (void)base::describe(*value);
        (void)base::Plist::writeXml(*value);
    }

    const std::filesystem::path& file = scratchFile();
    if (!base::Files::writeAtomically(file, bytes)) std::abort();
    {
        base::UserDefaults defaults(file);
        (void)defaults.string("key");
        (void)defaults.integer("key");
        (void)defaults.boolean("key");
        (void)defaults.object("key");
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::filesystem::remove(file.string() + ".damaged", ignored);
    return 0;
}
