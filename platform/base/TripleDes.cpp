/*
 * Encrypts and decrypts whole strings with three-key DES in CBC mode through OpenSSL's EVP
 * interface. Both public methods go through run(), differing only in the direction flag. No value
 * comes back for a wrong key or IV size, an input too long for EVP, or any step that OpenSSL
 * reports as failed.
 */
#include "platform/base/TripleDes.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace base {

namespace {

const EVP_CIPHER* tripleDesCbc() {
    // Fetched once and kept for the life of the process. A failed fetch is kept as null too, and
    // run() then returns no value on every call.
    static const EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "DES-EDE3-CBC", nullptr);
    return cipher;
}

// Lets unique_ptr free the context on each return path of run().
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// One pass of the cipher in either direction; the padding is added on encryption
// and checked on decryption by the final call.
std::optional<std::string> run(bool encrypting, std::string_view input, std::string_view key,
                               std::string_view iv) {
    // EVP takes int lengths; one block of head room for the padding.
    if (key.size() != TripleDes::kKeySize || iv.size() != TripleDes::kIvSize ||
        input.size() > static_cast<size_t>(INT_MAX) - TripleDes::kBlockSize) {
        return std::nullopt;
    }
    const EVP_CIPHER* cipher = tripleDesCbc();
    std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    if (cipher == nullptr || !context ||
        EVP_CipherInit_ex2(context.get(), cipher, reinterpret_cast<const unsigned char*>(key.data()),
                           reinterpret_cast<const unsigned char*>(iv.data()), encrypting ? 1 : 0,
                           nullptr) != 1) {
        return std::nullopt;
    }
    // Padding adds between one byte and a full block, so 5 bytes encrypt to 8 and 16 bytes to 24;
    // one extra block is enough.
    std::string out(input.size() + TripleDes::kBlockSize, '\0');
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int finalWritten = 0;
    // The final call writes behind what the update wrote. On decryption it fails when the input is
    // not whole blocks or the padding does not fit, and the partial output is dropped.
    if (EVP_CipherUpdate(context.get(), outBytes, &written,
                         reinterpret_cast<const unsigned char*>(input.data()),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), outBytes + written, &finalWritten) != 1) {
        return std::nullopt;
    }
    // Cuts the buffer to the bytes really written, which drops the spare room.
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(finalWritten));
    return out;
}

}  // namespace

std::optional<std::string> TripleDes::encrypt(std::string_view plain, std::string_view key24,
                                              std::string_view iv8) {
    return run(true, plain, key24, iv8);
}

std::optional<std::string> TripleDes::decrypt(std::string_view cipher, std::string_view key24,
                                              std::string_view iv8) {
    return run(false, cipher, key24, iv8);
}

}  // namespace base
