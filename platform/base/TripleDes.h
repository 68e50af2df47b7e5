#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace base {

// Three-key triple DES (EDE) in CBC mode with PKCS#7 padding: the cipher of the
// encrypted request bodies that the servers expect. Key and IV come from the
// settings. Any failure (wrong key or IV size, a cipher text that is not a whole
// number of blocks or whose padding is wrong) gives nullopt.
class TripleDes {
public:
    static constexpr size_t kKeySize = 24;
    static constexpr size_t kIvSize = 8;
    static constexpr size_t kBlockSize = 8;

    // The cipher text is always padded: its size is the plain size rounded up to
    // the next multiple of 8 strictly above it.
    static std::optional<std::string> encrypt(std::string_view plain, std::string_view key24,
                                              std::string_view iv8);
    static std::optional<std::string> decrypt(std::string_view cipher, std::string_view key24,
                                              std::string_view iv8);
};

}  // namespace base
