/*
 * Converts between property-list bytes and Value trees. parse() sends binary lists to BinaryPlist
 * and the rest through a nesting check, libplist's reader and toValue(), which copies the nodes
 * into a Value; read() does the same for a file. writeXml() goes the other way, building nodes
 * with toNode() and printing them. In both directions a PlistPtr owns the root and frees the whole
 * tree. Reading fails as a whole on a node it cannot represent, while writing leaves such items
 * out.
 */
#include "platform/base/Plist.h"

#include <plist/plist.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

#include "platform/base/Base64.h"
#include "platform/base/BinaryPlist.h"
#include "platform/base/Files.h"

namespace base {
namespace {

// Seconds between 1970-01-01 and 2001-01-01, the epoch of property-list dates.
constexpr double kDateEpochOffset = 978307200.0;
// Real property lists nest a few levels; anything deeper is refused rather than
// risking the stack (libplist's reader and its free() recurse once per level).
constexpr int kMaxDepth = 512;

// plist_free releases a node with its children, so a PlistPtr belongs on a root, not on a child
// that its parent already owns.
struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// Counts the nesting of <array> and <dict> elements in an XML list (self-closing
// ones do not nest) and says whether it stays within limit.
bool xmlNestingWithin(std::string_view xml, int limit) {
    int depth = 0;
    for (size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
        std::string_view tag = xml.substr(at + 1);
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing) tag.remove_prefix(1);
        size_t nameLength = 0;
        // substr() stops at the end of the text, so a tag cut off after "<arr" simply compares
        // unequal.
        if (tag.substr(0, 5) == "array") nameLength = 5;
        else if (tag.substr(0, 4) == "dict") nameLength = 4;
        if (nameLength == 0) continue;
        // A letter or digit after the name means a longer name, such as "<dictionary>", which does
        // not count.
        if (tag.size() > nameLength && std::isalnum(static_cast<unsigned char>(tag[nameLength]))) continue;
        if (closing) {
            --depth;
            continue;
        }
        const size_t end = tag.find('>');
        // In "<dict/>" the character before ">" is "/": no closing tag will follow to take a count
        // back.
        if (end != std::string_view::npos && end > 0 && tag[end - 1] == '/') continue;
        if (++depth > limit) return false;
    }
    return true;
}

std::optional<Value> toValue(plist_t node, int depth) {
    // The root has depth 0, so 512 nested containers put the innermost at 511 and its scalars at
    // 512, still accepted, in step with what xmlNestingWithin() allows.
    if (depth > kMaxDepth) return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_DICT: {
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        if (!iter) return std::nullopt;
        std::optional<Value> result = Value::object();
        for (;;) {
            char* key = nullptr;
            plist_t item = nullptr;
            plist_dict_next_item(node, iter, &key, &item);
            // libplist hands out each key as an allocated copy; this owner frees it on every way
            // out of the pass.
            std::unique_ptr<char, decltype(&std::free)> keyOwner(key, &std::free);
            if (!item || !key) break;
            std::optional<Value> child = toValue(item, depth + 1);
            if (!child) {
                // Leaves the loop rather than the function, so that the iterator is still freed
                // below.
                result.reset();
                break;
            }
            (*result)[key] = std::move(*child);
        }
        std::free(iter);
        return result;
    }
    case PLIST_ARRAY: {
        Value array = Value::array();
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size; ++i) {
            std::optional<Value> child = toValue(plist_array_get_item(node, i), depth + 1);
            if (!child) return std::nullopt;
            array.push_back(std::move(*child));
        }
        return array;
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        // The pointer refers to the node's own storage, so the text is copied before the tree is
        // freed.
        const char* text = plist_get_string_ptr(node, &length);
        return Value(std::string(text ? text : "", text ? length : 0));
    }
    case PLIST_UINT: {
        uint64_t number = 0;
        plist_get_uint_val(node, &number);
        // Values above the signed range wrap: 18446744073709551615 becomes -1.
        return Value(static_cast<int64_t>(number));
    }
    case PLIST_REAL: {
        double number = 0;
        plist_get_real_val(node, &number);
        return Value(number);
    }
    case PLIST_BOOLEAN: {
        uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return Value(flag != 0);
    }
    case PLIST_DATE: {
        int32_t seconds = 0, microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // libplist counts dates from 2001, so 0 seconds and 500000 microseconds give 978307200.5.
        return Value(kDateEpochOffset + seconds + microseconds / 1e6);
    }
    case PLIST_DATA: {
        uint64_t length = 0;
        const char* bytes = plist_get_data_ptr(node, &length);
        return Value(Base64::encode(std::string_view(bytes ? bytes : "", bytes ? length : 0)));
    }
    case PLIST_UID: {
        uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        return Value(static_cast<int64_t>(uid));
    }
    default:
        return std::nullopt;
    }
}

// The plist node of value; nullptr for what a property list cannot hold (null).
plist_t toNode(const Value& value) {
    switch (value.type()) {
    case Value::value_t::object: {
        plist_t dict = plist_new_dict();
        for (const auto& [key, item] : value.items()) {
            // Once set, the child belongs to dict and is freed with it.
            if (plist_t child = toNode(item)) plist_dict_set_item(dict, key.c_str(), child);
        }
        return dict;
    }
    case Value::value_t::array: {
        plist_t array = plist_new_array();
        for (const Value& item : value) {
            // Items left out close the gap: [1, null, 2] is written as two elements, and 2 moves
            // from index 2 to index 1.
            if (plist_t child = toNode(item)) plist_array_append_item(array, child);
        }
        return array;
    }
    case Value::value_t::string:
        return plist_new_string(value.get_ref<const std::string&>().c_str());
    case Value::value_t::boolean:
        return plist_new_bool(value.get<bool>() ? 1 : 0);
    case Value::value_t::number_integer:
        // The XML writer prints the stored 64 bits as a signed number.
        return plist_new_uint(static_cast<uint64_t>(value.get<int64_t>()));
    case Value::value_t::number_unsigned: {
        const uint64_t number = value.get<uint64_t>();
        // Beyond the signed range the writer would print a negative number; a
        // real keeps the magnitude.
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            // The first number to come here is 9223372036854775808. A double keeps about 16
            // digits, so the low ones may change.
            return plist_new_real(static_cast<double>(number));
        }
        return plist_new_uint(number);
    }
    case Value::value_t::number_float:
        return plist_new_real(value.get<double>());
    case Value::value_t::binary: {
        const auto& bytes = value.get_binary();
        // Parsing the written XML gives this back as a Base64 string, not as a binary value.
        return plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    default:
        return nullptr;
    }
}

}  // namespace

std::optional<Value> Plist::read(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = Files::readFile(path);
    if (!bytes) return std::nullopt;
    return parse(*bytes);
}

std::optional<Value> Plist::parse(std::string_view bytes) {
    // libplist takes a 32-bit length, and the cast below would cut a larger size short.
    if (bytes.empty() || bytes.size() > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    // Binary lists are read by our own reader: libplist's aborts on some damaged
    // ones (a text whose length disagrees with its bytes) and recurses per level.
    if (BinaryPlist::isBinary(bytes)) return BinaryPlist::parse(bytes);
    const auto length = static_cast<uint32_t>(bytes.size());
    // Must come before the reader: the depth check in toValue() would be too late, as libplist has
    // by then recursed through the text.
    if (!xmlNestingWithin(bytes, kMaxDepth)) return std::nullopt;
    plist_t raw = nullptr;
    plist_from_memory(bytes.data(), length, &raw);
    // Owned from here on, so each return below frees the tree; a failed read leaves raw null.
    const PlistPtr root(raw);
    if (!root) return std::nullopt;
    return toValue(root.get(), 0);
}

std::string Plist::writeXml(const Value& value) {
    const PlistPtr root(toNode(value));
    if (!root) return "";
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    if (!xml) return "";
    // Copied first, because the buffer is libplist's and has to go back through
    // plist_to_xml_free().
    std::string out(xml, length);
    plist_to_xml_free(xml);
    return out;
}

}  // namespace base
