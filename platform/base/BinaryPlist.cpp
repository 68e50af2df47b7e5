/*
 * Turns a binary property list into a Value tree, or into nothing as soon as a part it reaches is
 * malformed; there is no partial result. parse() checks the header and gives the bytes to a Reader
 * that serves one call. read() takes the layout from the trailer, and object() then works down
 * from the top object: offsetOf() turns an index into a position, the marker byte there tells the
 * kind, and containers recurse. The checked trailer fields bound the later reads, and the whole
 * recursion draws on one budget.
 */
#include "platform/base/BinaryPlist.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/base/Base64.h"
#include "platform/base/Text.h"

namespace base {
namespace {

constexpr std::string_view kMagic = "bplist00";
constexpr size_t kTrailerLength = 32;
// Seconds between 1970-01-01 and 2001-01-01, the epoch of property-list dates.
constexpr double kDateEpochOffset = 978307200.0;
// Real property lists nest a few levels; anything deeper is refused.
constexpr int kMaxDepth = 512;
// Values and bytes a list may build per byte of input (an object referred to many
// times is built each time), plus a fixed allowance for small inputs.
constexpr uint64_t kBudgetPerByte = 16;
constexpr uint64_t kBudgetAllowance = 1 << 16;

// Reads width bytes, the most significant first: 01 02 gives 258. It checks no bounds, so callers
// do that first, and width must be at most 8 or the upper bytes are shifted out.
uint64_t bigEndian(std::string_view bytes, size_t at, size_t width) {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

class Reader {
public:
    // A list of 100 bytes may spend 100 * 16 + 65536 = 67136.
    explicit Reader(std::string_view bytes) : bytes_(bytes), budget_(bytes.size() * kBudgetPerByte + kBudgetAllowance) {}

    std::optional<Value> read() {
        if (bytes_.size() < kMagic.size() + kTrailerLength) return std::nullopt;
        const size_t trailer = bytes_.size() - kTrailerLength;
        offsetSize_ = static_cast<unsigned char>(bytes_[trailer + 6]);
        refSize_ = static_cast<unsigned char>(bytes_[trailer + 7]);
        count_ = bigEndian(bytes_, trailer + 8, 8);
        const uint64_t top = bigEndian(bytes_, trailer + 16, 8);
        tableAt_ = bigEndian(bytes_, trailer + 24, 8);
        // A width of zero would divide by zero in the count checks, and more than eight bytes
        // would not fit bigEndian's result.
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) return std::nullopt;
        if (count_ == 0 || top >= count_) return std::nullopt;
        // The objects lie between the header and the offset table, the table between
        // the objects and the trailer.
        if (tableAt_ < kMagic.size() || tableAt_ > trailer) return std::nullopt;
        // Dividing avoids the product count_ * offsetSize_, which could wrap round for a huge
        // count. A table area of 20 bytes with 2-byte offsets allows at most 10 objects. Once this
        // holds, offsetOf() can multiply without overflow.
        if (count_ > (trailer - tableAt_) / offsetSize_) return std::nullopt;
        return object(top, 0);
    }

private:
    // Takes n from the budget; false once it is spent.
    bool spend(uint64_t n) {
        // Compared before subtracting, as the unsigned budget would wrap to a huge value.
        if (n > budget_) return false;
        budget_ -= n;
        return true;
    }

    std::optional<uint64_t> offsetOf(uint64_t index) const {
        if (index >= count_) return std::nullopt;
        const uint64_t offset = bigEndian(bytes_, static_cast<size_t>(tableAt_ + index * offsetSize_), offsetSize_);
        // An accepted offset has at least one byte before the table, so object() can read the
        // marker without a further check.
        if (offset < kMagic.size() || offset >= tableAt_) return std::nullopt;
        return offset;
    }

    // Whether n bytes from at lie within the objects.
    bool within(uint64_t at, uint64_t n) const { return at <= tableAt_ && n <= tableAt_ - at; }

    // The length of the object whose marker is at `at` (its low four bits, or the
    // integer object after the marker), and moves `at` to its content.
    std::optional<uint64_t> length(uint64_t& at) const {
        const unsigned info = static_cast<unsigned char>(bytes_[at]) & 0x0F;
        ++at;
        // Lengths up to 14 stand in the marker itself; 15 says that an integer object follows. The
        // bytes 5F 10 14 start a text of 0x14 = 20 characters, and `at` moves on by 3.
        if (info != 0x0F) return info;
        if (!within(at, 1)) return std::nullopt;
        const unsigned marker = static_cast<unsigned char>(bytes_[at]);
        if ((marker >> 4) != 0x1 || (marker & 0x0F) > 3) return std::nullopt;
        const size_t width = size_t{1} << (marker & 0x0F);
        if (!within(at + 1, width)) return std::nullopt;
        const uint64_t value = bigEndian(bytes_, static_cast<size_t>(at + 1), width);
        at += 1 + width;
        return value;
    }

    // The caller has already checked that the whole run of references lies within the objects.
    uint64_t reference(uint64_t at) const { return bigEndian(bytes_, static_cast<size_t>(at), refSize_); }

    std::optional<Value> object(uint64_t index, int depth) {
        // The depth limit ends a container that refers back to itself and bounds the use of the
        // stack. The budget stops a shallow list whose shared references would multiply.
        if (depth > kMaxDepth || !spend(1)) return std::nullopt;
        const std::optional<uint64_t> offset = offsetOf(index);
        if (!offset) return std::nullopt;
        uint64_t at = *offset;
        const unsigned marker = static_cast<unsigned char>(bytes_[at]);
        const unsigned info = marker & 0x0F;
        switch (marker >> 4) {
        case 0x0:
            if (info == 0x8 || info == 0x9) return Value(info == 0x9);
            return std::nullopt;
        case 0x1: {
            if (info > 4) return std::nullopt;
            const size_t width = size_t{1} << info;
            if (!within(at + 1, width)) return std::nullopt;
            // A 16-byte integer keeps its low 64 bits; eight bytes are signed.
            const size_t used = width > 8 ? 8 : width;
            // One, two and four bytes are therefore unsigned: a single FF gives 255, while eight
            // of them give -1.
            const uint64_t value = bigEndian(bytes_, static_cast<size_t>(at + 1 + width - used), used);
            return Value(static_cast<int64_t>(value));
        }
        case 0x2: {
            if (info != 2 && info != 3) return std::nullopt;
            return real(at + 1, size_t{1} << info);
        }
        case 0x3: {
            if (info != 3) return std::nullopt;
            // A date is stored as an eight-byte real and comes back as a plain number of Unix
            // seconds, which a caller cannot tell from a real by its type.
            std::optional<Value> seconds = real(at + 1, 8);
            if (!seconds) return std::nullopt;
            return Value(kDateEpochOffset + seconds->get<double>());
        }
        case 0x4:
        case 0x5:
        case 0x6: {
            const std::optional<uint64_t> n = length(at);
            // Bounding *n first keeps the doubling below from overflowing. For kind 6 the length
            // counts 16-bit units, so five units take ten bytes.
            if (!n || *n > tableAt_) return std::nullopt;
            const uint64_t size = marker >> 4 == 0x6 ? *n * 2 : *n;
            if (!within(at, size) || !spend(size)) return std::nullopt;
            const std::string_view content = bytes_.substr(static_cast<size_t>(at), static_cast<size_t>(size));
            // Data comes back as Base64 text, so by its type it looks like any other string.
            if (marker >> 4 == 0x4) return Value(Base64::encode(content));
            if (marker >> 4 == 0x5) return Value(sanitizeUtf8(content));
            std::u16string units(static_cast<size_t>(*n), u'\0');
            for (size_t i = 0; i < units.size(); ++i) {
                units[i] = static_cast<char16_t>(bigEndian(content, i * 2, 2));
            }
            return Value(utf16ToUtf8(units));
        }
        case 0x8: {
            // Unlike the integers above, this kind stores its width less one: info 0 means one
            // byte, info 1 two.
            const size_t width = info + 1;
            if (width > 8 || !within(at + 1, width)) return std::nullopt;
            return Value(static_cast<int64_t>(bigEndian(bytes_, static_cast<size_t>(at + 1), width)));
        }
        case 0xA:
        case 0xC: {
            const std::optional<uint64_t> n = length(at);
            // The division comes first so that the product *n * refSize_ cannot wrap; within()
            // then checks the exact position.
            if (!n || *n > tableAt_ / refSize_ || !within(at, *n * refSize_)) return std::nullopt;
            Value array = Value::array();
            for (uint64_t i = 0; i < *n; ++i) {
                std::optional<Value> item = object(reference(at + i * refSize_), depth + 1);
                if (!item) return std::nullopt;
                array.push_back(std::move(*item));
            }
            return array;
        }
        case 0xD: {
            const std::optional<uint64_t> n = length(at);
            // All the key references come first, then all the value references. With three entries
            // and one-byte references, the value of the first key is referred to at `at` + 3.
            if (!n || *n > tableAt_ / refSize_ / 2 || !within(at, *n * 2 * refSize_)) return std::nullopt;
            Value dict = Value::object();
            for (uint64_t i = 0; i < *n; ++i) {
                std::optional<Value> key = object(reference(at + i * refSize_), depth + 1);
                if (!key || !key->is_string()) return std::nullopt;
                // A key ends at a NUL wherever a list is written or read as C text.
                if (key->get_ref<const std::string&>().find('\0') != std::string::npos) return std::nullopt;
                std::optional<Value> item = object(reference(at + (*n + i) * refSize_), depth + 1);
                if (!item) return std::nullopt;
                // When a key occurs twice, the later entry replaces the earlier one.
                dict[key->get<std::string>()] = std::move(*item);
            }
            return dict;
        }
        default:
            // An unknown kind refuses the whole list, as each caller passes the failure up.
            return std::nullopt;
        }
    }

    std::optional<Value> real(uint64_t at, size_t width) const {
        if (!within(at, width)) return std::nullopt;
        const uint64_t raw = bigEndian(bytes_, static_cast<size_t>(at), width);
        if (width == 4) {
            const auto bits = static_cast<uint32_t>(raw);
            float number = 0;
            // Copying the bits is the defined way to reinterpret them; a cast of the pointer would
            // break the aliasing rules.
            std::memcpy(&number, &bits, sizeof number);
            return Value(static_cast<double>(number));
        }
        double number = 0;
        std::memcpy(&number, &raw, sizeof number);
        return Value(number);
    }

    std::string_view bytes_;
    uint64_t budget_;
    unsigned offsetSize_ = 0;
    unsigned refSize_ = 0;
    uint64_t count_ = 0;
    uint64_t tableAt_ = 0;
};

}  // namespace

bool BinaryPlist::isBinary(std::string_view bytes) { return bytes.substr(0, kMagic.size()) == kMagic; }

std::optional<Value> BinaryPlist::parse(std::string_view bytes) {
    if (!isBinary(bytes)) return std::nullopt;
    // The Reader only views bytes, which must stay valid during this call; the Value it returns
    // holds copies.
    return Reader(bytes).read();
}

}  // namespace base
