#include "channel/base/DecodeGzipBase64.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/Base64.h"
#include "platform/base/Gzip.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/ScratchBuffer.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"

namespace {

constexpr size_t kTableSize = 64;
// The digit text is about five times the JSON's bytes over eleven symbols; the
// fast level compresses it several times faster than the default level, for a body
// about twice as large on big replies (the receiver reads any gzip stream).
constexpr base::GzipKind kBodyCompression = base::GzipKind::Fast;

// The byte length of the UTF-8 character that starts with lead (valid UTF-8).
size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// The digit text of each scrambled value ("_" and its decimal digits), so that a
// body is written by copying four bytes per character. A value is a character code
// below 256 plus a key entry below 128.
struct DigitText {
    char text[4];
    size_t length;
};
constexpr size_t kMaxScrambledValue = 255 + 127;
constexpr std::array<DigitText, kMaxScrambledValue + 1> kDigitTexts = [] {
    std::array<DigitText, kMaxScrambledValue + 1> texts{};
    for (size_t value = 0; value <= kMaxScrambledValue; ++value) {
        DigitText& t = texts[value];
        t.text[0] = '_';
        const size_t digits = value >= 100 ? 3 : value >= 10 ? 2 : 1;
        for (size_t i = 0, rest = value; i < digits; ++i, rest /= 10) {
            t.text[digits - i] = static_cast<char>('0' + rest % 10);
        }
        t.length = digits + 1;
    }
    return texts;
}();

// Whether the marker text is one whole UTF-8 character.
bool isOneCharacter(std::string_view marker) { return !marker.empty() && base::isValidUtf8(marker); }

std::optional<base::Value> parseBase64Json(std::string_view base64Text) {
    std::optional<std::string> bytes = base::Base64::decodeStrict(base64Text);
    if (!bytes) return std::nullopt;
    std::optional<base::Value> json = base::Json::parse(*bytes);
    if (!json) base::log("JSON序列化失败----the body is not UTF-8 JSON text of an object or array within the nesting limit");
    return json;
}

std::optional<std::string> codeText(const base::Value& object, const DecodeGzipBase64::KeyTable& table,
                                    std::string (*encode)(std::string_view)) {
    if (!object.is_object() && !object.is_array()) {
        base::log("JSON序列化失败----only an object or an array can be sent");
        return std::nullopt;
    }
    return DecodeGzipBase64::scramble(encode(base::Json::writeCompact(object)), table);
}

// The text of an inflated "x...y" body (see unscramble).
std::optional<std::string> unscrambleDigits(std::string_view text, const DecodeGzipBase64::KeyTable& table,
                                            bool dropLineBreaks) {
    if (text.empty()) return std::nullopt;
    // The first and the last character are the markers, whatever they are; between
    // them only digits and "_" are read, so the text is UTF-8 when the markers are.
    const size_t first = utf8Length(static_cast<unsigned char>(text[0]));
    size_t last = text.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) --last;
    if (last < first || !isOneCharacter(text.substr(0, first)) || !isOneCharacter(text.substr(last))) {
        return std::nullopt;
    }

    // One character per number: the separators between the markers, and one.
    std::string result(static_cast<size_t>(std::count(text.begin() + first, text.begin() + last, '_')) + 1, '\0');
    char* out = result.data();
    size_t index = 0;
    for (size_t i = first;; ++i) {
        // One number, saturated as a leading-number reading saturates.
        const size_t start = i;
        int64_t value = 0;
        for (; i < last && text[i] >= '0' && text[i] <= '9'; ++i) {
            if (value <= INT32_MAX) value = value * 10 + (text[i] - '0');
        }
        if (i == start || (i < last && text[i] != '_')) return std::nullopt;
        // Kept wide: a number 65,536 above a character must not wrap round to it.
        const int64_t code = std::min<int64_t>(value, INT32_MAX) - table[index++ % kTableSize];
        if (code < 0 || code > 0x7F) return std::nullopt;
        if (dropLineBreaks && code == '\n' && out != result.data() && out[-1] == '\r') {
            --out;
        } else {
            *out++ = static_cast<char>(code);
        }
        if (i == last) break;
    }
    result.resize(static_cast<size_t>(out - result.data()));
    return result;
}

}  // namespace

std::optional<DecodeGzipBase64::KeyTable> DecodeGzipBase64::keyTableFromText(std::string_view text) {
    if (text.size() != kTableSize) return std::nullopt;
    KeyTable table{};
    for (size_t i = 0; i < kTableSize; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x21 || c > 0x7E) return std::nullopt;
        table[i] = c;
    }
    return table;
}

std::optional<DecodeGzipBase64::KeyTable> DecodeGzipBase64::getArray() {
    std::optional<KeyTable> table = keyTableFromText(base::Settings::stringOr("channelKeyTable", ""));
    if (!table) base::log("DecodeGzipBase64: the setting channelKeyTable is missing or not 64 printable ASCII characters");
    return table;
}

std::string DecodeGzipBase64::scramble(std::string_view text, const KeyTable& table) {
    // Every number is written with its leading "_"; the first one's becomes the
    // opening marker.
    thread_local base::ScratchBuffer digitText;
    const base::ScratchBuffer::Lease numbers = digitText.borrow(text.size() * 7 + 2);  // "_" and up to six digits each
    char* out = numbers.data();
    if (text.empty()) *out++ = 'x';
    for (size_t i = 0; i < text.size(); ++i) {
        const size_t value = static_cast<unsigned char>(text[i]) + size_t{table[i % kTableSize]};
        if (value <= kMaxScrambledValue) {
            std::memcpy(out, kDigitTexts[value].text, sizeof kDigitTexts[value].text);
            out += kDigitTexts[value].length;
        } else {  // a key table beyond ASCII
            const std::string digits = "_" + std::to_string(value);
            out = std::copy(digits.begin(), digits.end(), out);
        }
    }
    numbers.data()[0] = 'x';
    *out++ = 'y';
    return base::gzipCompress(std::string_view(numbers.data(), static_cast<size_t>(out - numbers.data())),
                              kBodyCompression);
}

std::optional<std::string> DecodeGzipBase64::unscramble(std::string_view body, const KeyTable& table) {
    return unscrambleText(body, table, false);
}

std::optional<std::string> DecodeGzipBase64::unscrambleText(std::string_view body, const KeyTable& table,
                                                            bool dropLineBreaks) {
    std::optional<std::string> result;
    // The digit text is about four times the result: it is read where it is inflated
    // and not kept.
    base::gunzipAndRead(body, kMaxDecodedSize, [&](std::string_view text) {
        result = unscrambleDigits(text, table, dropLineBreaks);
    });
    return result;
}

std::optional<std::string> DecodeGzipBase64::codingJSON(const base::Value& object, const KeyTable& table) {
    return codeText(object, table, base::Base64::encodeLines64);
}

std::optional<base::Value> DecodeGzipBase64::decodingJSON(std::string_view body, const KeyTable& table) {
    std::optional<std::string> base64Text = unscramble(body, table);
    if (!base64Text) return std::nullopt;
    return parseBase64Json(*base64Text);
}

std::optional<std::string> DecodeGzipBase64::codingJSON(const base::Value& object) {
    std::optional<KeyTable> table = getArray();
    if (!table) return std::nullopt;
    return codingJSON(object, *table);
}

std::optional<base::Value> DecodeGzipBase64::decodingJSON(std::string_view body) {
    std::optional<KeyTable> table = getArray();
    if (!table) return std::nullopt;
    return decodingJSON(body, *table);
}

std::optional<base::Value> DecodeGzipBase64::hvj_decodingJSON(std::string_view body) {
    const std::optional<std::string> inflated = base::gunzip(body, kMaxDecodedSize);
    if (!inflated) return std::nullopt;
    std::optional<base::Value> json = base::Json::parse(*inflated);
    if (!json) base::log("JSON序列化失败----the body is not UTF-8 JSON text of an object or array within the nesting limit");
    return json;
}

std::optional<std::string> DecodeGzipBase64::codingReply(const base::Value& object, const KeyTable& table) {
    return codeText(object, table, base::Base64::encode);
}

std::optional<base::Value> DecodeGzipBase64::decodingRequest(std::string_view body, const KeyTable& table) {
    std::optional<std::string> base64Text = unscrambleText(body, table, true);
    if (!base64Text) return std::nullopt;
    return parseBase64Json(*base64Text);
}
