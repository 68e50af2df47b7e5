/*
 * Builds attribute sets by copying and keeps a UTF-8 text together with runs counted in UTF-16
 * units. Range edits go through editRange, which cuts the runs at the range's ends, changes the
 * pieces inside and has joinEqualRuns fuse equal neighbours; append joins the same way. The runs
 * stay sorted and without gaps from 0 to length_, which the binary search in attributesAt relies
 * on.
 */
#include "platform/ui/AttributedString.h"

#include <algorithm>

#include "platform/base/Text.h"

namespace ui {

namespace {

// Takes the set by value, so the caller's set stays as it was; the member pointer picks the one
// field to replace.
template <typename Member, typename Value>
TextAttributes with(TextAttributes copy, Member member, Value&& value) {
    copy.*member = std::forward<Value>(value);
    return copy;
}

}  // namespace

TextAttributes TextAttributes::withFont(const Font& value) const { return with(*this, &TextAttributes::font, value); }

TextAttributes TextAttributes::withForegroundColor(const Color& value) const {
    return with(*this, &TextAttributes::foregroundColor, value);
}

// A null image still counts as a set value, so merge() copies it over an existing pattern.
TextAttributes TextAttributes::withForegroundPattern(std::shared_ptr<const Image> image) const {
    return with(*this, &TextAttributes::foregroundPattern, std::move(image));
}

TextAttributes TextAttributes::withParagraphStyle(const ParagraphStyle& value) const {
    return with(*this, &TextAttributes::paragraphStyle, value);
}

TextAttributes TextAttributes::withLink(const std::string& url) const { return with(*this, &TextAttributes::link, url); }

TextAttributes TextAttributes::withUnderline(bool value) const { return with(*this, &TextAttributes::underline, value); }

TextAttributes TextAttributes::withStrikethrough(bool value) const {
    return with(*this, &TextAttributes::strikethrough, value);
}

// Sets both stroke values: called without a color, it clears a stroke color the set already had.
TextAttributes TextAttributes::withStroke(double width, const std::optional<Color>& color) const {
    TextAttributes copy = with(*this, &TextAttributes::strokeWidth, width);
    copy.strokeColor = color;
    return copy;
}

TextAttributes TextAttributes::withShadow(const TextShadow& value) const {
    return with(*this, &TextAttributes::shadow, value);
}

TextAttributes TextAttributes::withAttachment(const TextAttachment& value) const {
    return with(*this, &TextAttributes::attachment, value);
}

TextAttributes TextAttributes::withCustom(const std::string& name, const std::string& value) const {
    TextAttributes copy = *this;
    copy.custom[name] = value;
    return copy;
}

void TextAttributes::merge(const TextAttributes& other) {
    // Tests whether the optional holds a value, not the value itself, so an underline explicitly
    // set to false replaces true.
    auto take = [](auto& mine, const auto& theirs) {
        if (theirs) mine = theirs;
    };
    take(font, other.font);
    take(foregroundColor, other.foregroundColor);
    take(foregroundPattern, other.foregroundPattern);
    take(paragraphStyle, other.paragraphStyle);
    take(link, other.link);
    take(underline, other.underline);
    take(strikethrough, other.strikethrough);
    take(strokeWidth, other.strokeWidth);
    take(strokeColor, other.strokeColor);
    take(shadow, other.shadow);
    take(attachment, other.attachment);
    for (const auto& [name, value] : other.custom) custom[name] = value;
}

// text_ is declared before length_ and so initialised first: the length measures the sanitized
// text. An empty text gets no run, and its attributes are dropped.
AttributedString::AttributedString(std::string_view text, const TextAttributes& attributes)
    : text_(base::sanitizeUtf8(text)), length_(base::utf16Length(text_)) {
    if (length_ > 0) runs_.push_back({{0, length_}, attributes});
}

AttributedString AttributedString::withAttachment(TextAttachment attachment) {
    TextAttributes attributes;
    attributes.attachment = std::move(attachment);
    return AttributedString(kAttachmentCharacter, attributes);
}

// Limits the length by subtraction, so a huge length cannot overflow. In a text of length 10, {8,
// 5} becomes {8, 2} and {12, 3} becomes {10, 0}.
TextRange AttributedString::clamped(TextRange range) const {
    const size_t location = std::min(range.location, length_);
    return {location, std::min(range.length, length_ - location)};
}

// Rebuilds the run list instead of editing in place. Changing {3, 4} in a single run {0, 10}
// yields {0, 3}, {3, 4} and {7, 3}, with change applied to the middle piece alone.
template <typename Change>
void AttributedString::editRange(TextRange range, Change change) {
    range = clamped(range);
    if (range.length == 0) return;
    std::vector<Run> out;
    // Each end of the range splits at most one run, so at most two runs are added.
    out.reserve(runs_.size() + 2);
    for (const Run& run : runs_) {
        const size_t begin = run.range.location, end = run.range.end();
        if (end <= range.location || begin >= range.end()) {
            out.push_back(run);
            continue;
        }
        const size_t innerBegin = std::max(begin, range.location), innerEnd = std::min(end, range.end());
        if (begin < innerBegin) out.push_back({{begin, innerBegin - begin}, run.attributes});
        Run inner{{innerBegin, innerEnd - innerBegin}, run.attributes};
        change(inner.attributes);
        out.push_back(std::move(inner));
        if (innerEnd < end) out.push_back({{innerEnd, end - innerEnd}, run.attributes});
    }
    runs_ = std::move(out);
    joinEqualRuns();
}

// Compares each run with the last one kept, so a chain of equal runs shrinks to one. Growing only
// the length is right because neighbouring runs touch.
void AttributedString::joinEqualRuns() {
    std::vector<Run> out;
    out.reserve(runs_.size());
    for (Run& run : runs_) {
        if (!out.empty() && out.back().attributes == run.attributes) {
            out.back().range.length += run.range.length;
        } else {
            out.push_back(std::move(run));
        }
    }
    runs_ = std::move(out);
}

void AttributedString::addAttributes(const TextAttributes& attributes, TextRange range) {
    editRange(range, [&](TextAttributes& a) { a.merge(attributes); });
}

void AttributedString::setAttributes(const TextAttributes& attributes, TextRange range) {
    editRange(range, [&](TextAttributes& a) { a = attributes; });
}

TextAttributes AttributedString::attributesAt(size_t index, TextRange* effectiveRange) const {
    // Finds the first run that begins after index; the run before it holds index, as there are no
    // gaps. With runs at 0, 3 and 7, index 5 lands on the run at 7 and steps back to 3.
    auto it = std::upper_bound(runs_.begin(), runs_.end(), index,
                               [](size_t i, const Run& run) { return i < run.range.location; });
    if (index >= length_ || it == runs_.begin()) {
        if (effectiveRange) *effectiveRange = {length_, 0};
        return {};
    }
    --it;
    if (effectiveRange) *effectiveRange = it->range;
    return it->attributes;
}

void AttributedString::append(const AttributedString& other) {
    for (const Run& run : other.runs_) {
        // Shifts by the length before the append, so length_ must not grow until the loop is done.
        runs_.push_back({{run.range.location + length_, run.range.length}, run.attributes});
    }
    text_ += other.text_;
    length_ += other.length_;
    joinEqualRuns();
}

std::string AttributedString::plainText() const {
    std::string out;
    for (const Run& run : runs_) {
        const std::string text = base::utf16Substring(text_, run.range.location, run.range.length);
        const auto backed = run.attributes.custom.find(kTextBackedStringAttribute);
        if (backed == run.attributes.custom.end()) {
            out += text;
            continue;
        }
        const std::string& string = backed->second;
        const size_t unit = string.empty() ? 0 : base::utf16Length(string);
        size_t copies = 1;
        // The test on unit comes first and keeps an empty string out of the modulo. A run "ababab"
        // backed by "ab" leaves nothing once the copies are removed, so it counts 6 / 2 = 3
        // copies.
        if (unit > 0 && text.size() % string.size() == 0 && base::replaceAll(text, string, "").empty()) {
            copies = run.range.length / unit;
        } else if (base::replaceAll(text, kAttachmentCharacter, "").empty()) {
            // The attachment character is one UTF-16 unit, so the run's length is the number of
            // copies.
            copies = run.range.length;
        }
        for (size_t i = 0; i < copies; ++i) out += string;
    }
    return out;
}

AttributedString AttributedString::substring(TextRange range) const {
    range = clamped(range);
    // A range that splits a surrogate pair keeps the whole character; the runs
    // follow the characters actually taken.
    const size_t beginByte = base::utf8OffsetOfUtf16Index(text_, range.location);
    const size_t endByte = base::utf8OffsetOfUtf16Index(text_, range.end());
    const size_t begin = base::utf16IndexOfUtf8Offset(text_, beginByte);
    const size_t end = std::max(begin, base::utf16IndexOfUtf8Offset(text_, endByte));

    AttributedString out;
    out.text_ = text_.substr(beginByte, endByte - beginByte);
    out.length_ = end - begin;
    for (const Run& run : runs_) {
        // Cuts each run to the taken part and rebases it to 0: run {3, 4} in a substring from 5 to
        // 9 becomes {0, 2}. Cutting leaves differing neighbours different, so no join is needed.
        const size_t b = std::max(run.range.location, begin), e = std::min(run.range.end(), end);
        if (b < e) out.runs_.push_back({{b - begin, e - b}, run.attributes});
    }
    return out;
}

}  // namespace ui
