#include "channel/base/DecodeGzipBase64.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "platform/base/Base64.h"
#include "platform/base/Gzip.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"

namespace {

constexpr size_t kTableSize = 64;

// The byte length of the UTF-8 character that starts with lead (valid UTF-8).
size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// A part of the number list as a 32-bit value, saturated as a leading-number
// reading saturates; no value when it is empty or holds anything but digits.
std::optional<int64_t> partValue(std::string_view part) {
    if (part.empty()) return std::nullopt;
    int64_t value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return std::nullopt;
        if (value <= INT32_MAX) value = value * 10 + (c - '0');
    }
    return value > INT32_MAX ? INT32_MAX : value;
}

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
    std::string numbers;
    numbers.reserve(text.size() * 4 + 2);
    numbers += 'x';
    char digits[8];
    for (size_t i = 0; i < text.size(); ++i) {
        if (i > 0) numbers += '_';
        const unsigned value = static_cast<unsigned char>(text[i]) + unsigned{table[i % kTableSize]};
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        numbers.append(digits, result.ptr);
    }
    numbers += 'y';
    return base::gzipCompress(numbers);
}

std::optional<std::string> DecodeGzipBase64::unscramble(std::string_view body, const KeyTable& table) {
    std::optional<std::string> text = base::gunzip(body, kMaxDecodedSize);
    if (!text || text->empty() || !base::isValidUtf8(*text)) return std::nullopt;
    // The first and the last character are the markers, whatever they are.
    const size_t first = utf8Length(static_cast<unsigned char>((*text)[0]));
    size_t last = text->size() - 1;
    while (last > 0 && (static_cast<unsigned char>((*text)[last]) & 0xC0) == 0x80) --last;
    if (last < first) return std::nullopt;
    const std::string_view numbers = std::string_view(*text).substr(first, last - first);

    std::string result;
    result.reserve(numbers.size() / 3 + 1);
    size_t index = 0;
    size_t start = 0;
    while (true) {
        const size_t end = std::min(numbers.find('_', start), numbers.size());
        const std::optional<int64_t> value = partValue(numbers.substr(start, end - start));
        if (!value) return std::nullopt;
        // Kept wide: a number 65,536 above a character must not wrap round to it.
        const int64_t code = *value - table[index % kTableSize];
        if (code < 0 || code > 0x7F) return std::nullopt;
        result += static_cast<char>(code);
        ++index;
        if (end == numbers.size()) break;
        start = end + 1;
    }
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

std::optional<std::string> DecodeGzipBase64::codingReply(const base::Value& object, const KeyTable& table) {
    return codeText(object, table, base::Base64::encode);
}

std::optional<base::Value> DecodeGzipBase64::decodingRequest(std::string_view body, const KeyTable& table) {
    std::optional<std::string> base64Text = unscramble(body, table);
    if (!base64Text) return std::nullopt;
    return parseBase64Json(base::replaceAll(*base64Text, "\r\n", ""));
}
