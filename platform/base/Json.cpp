/*
 * Turns outside text into Value trees and back, and reads fields out of them. Both parse calls
 * meet in parseChecked, which measures the nesting before the parser builds anything. The field
 * readers take the pointer a lookup gives, null included, so a lookup and a conversion chain
 * without a check between them.
 */
#include "platform/base/Json.h"

#include "platform/base/Text.h"

namespace base {
namespace {

// Whether the containers of a JSON text nest at most limit deep. Brackets inside
// texts do not count; for text that is no JSON the answer does not matter, since the
// parse refuses it anyway. One pass, no recursion.
bool nestingWithin(std::string_view json, size_t limit) {
    // Opening and closing kinds are not matched against each other, since only the count matters:
    // with limit 2, "[[]]" passes and "[[[" fails at its third bracket.
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return true;
}

std::optional<Value> parseChecked(std::string_view text, bool allowFragments) {
    if (!nestingWithin(text, Json::kMaxNestingDepth)) return std::nullopt;
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value,
    // tested next.
    Value v = Value::parse(text.begin(), text.end(), nullptr, false);
    if (v.is_discarded()) return std::nullopt;
    if (!allowFragments && !v.is_object() && !v.is_array()) return std::nullopt;
    return v;
}

}  // namespace

std::optional<Value> Json::parse(std::string_view text, bool allowFragments) {
    return parseChecked(text, allowFragments);
}

std::optional<Value> Json::parseLenient(std::string_view text, bool allowFragments) {
    if (isValidUtf8(text)) return parseChecked(text, allowFragments);
    return parseChecked(sanitizeUtf8(text), allowFragments);
}

std::string Json::writeCompact(const Value& value) {
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

std::string Json::writePretty(const Value& value) {
    return value.dump(2, ' ', false, Value::error_handler_t::replace);
}

const Value* Json::atPath(const Value& root, std::string_view keyPath) {
    // Tested before splitting, so dots in such a key stay part of it.
    if (hasPrefix(keyPath, "@")) return find(root, keyPath);
    const Value* current = &root;
    for (const std::string& key : split(keyPath, ".")) {
        current = find(*current, key);
        if (!current) return nullptr;
    }
    return current;
}

std::optional<std::string> Json::text(const Value* value) {
    if (!value || value->is_null() || value->is_structured() || value->is_discarded()) return std::nullopt;
    return describe(*value);
}

int64_t Json::integer(const Value* value) { return value ? integerValue(*value) : 0; }

double Json::real(const Value* value) { return value ? doubleValue(*value) : 0; }

const Value& Json::object(const Value& dict, std::string_view key) {
    // Static, so the returned reference outlives the call; a reference to a found member lasts
    // only as long as dict holds it.
    static const Value empty = Value::object();
    const Value* v = find(dict, key);
    return v && v->is_object() ? *v : empty;
}

const Value& Json::array(const Value& dict, std::string_view key) {
    static const Value empty = Value::array();
    const Value* v = find(dict, key);
    return v && v->is_array() ? *v : empty;
}

}  // namespace base
