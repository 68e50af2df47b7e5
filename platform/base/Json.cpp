#include "platform/base/Json.h"

#include "platform/base/Text.h"

namespace base {
namespace {

std::optional<Value> parseChecked(std::string_view text, bool allowFragments) {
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
