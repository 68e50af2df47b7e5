#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// Texts are UTF-8 std::strings. Where the layers count characters (lengths,
// indexes, ranges), they count UTF-16 units, as the original platform does; these
// helpers convert. Invalid UTF-8 counts as U+FFFD, one unit per bad byte.

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);
size_t utf16Length(std::string_view text);
// The UTF-16 range [location, location + length) of text, clamped to the text.
// A range that does not lie inside the text is a misuse, reported to the crash
// guard. A range that splits a surrogate pair keeps the whole character.
std::string utf16Substring(std::string_view text, size_t location, size_t length);
// Byte offset of the UTF-16 index (clamped to the text's end).
size_t utf8OffsetOfUtf16Index(std::string_view text, size_t index);
// UTF-16 index of the byte offset.
size_t utf16IndexOfUtf8Offset(std::string_view text, size_t offset);

bool isValidUtf8(std::string_view text);
// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string sanitizeUtf8(std::string_view text);
// Calls f(codePoint) for each character; invalid bytes give U+FFFD.
void forEachCodePoint(std::string_view text, const std::function<void(char32_t)>& f);
void appendUtf8(std::string& out, char32_t codePoint);

// White space and line breaks as the platform's character set has them
// (ASCII blanks, U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F,
// U+205F, U+3000).
bool isWhitespace(char32_t c);
bool isWhitespaceByte(unsigned char c);
// Removes white space and line breaks at both ends.
std::string trim(std::string_view text);
// CR LF and lone CR become LF.
std::string normalizeNewlines(std::string_view text);

bool hasPrefix(std::string_view text, std::string_view prefix);
bool hasSuffix(std::string_view text, std::string_view suffix);
bool contains(std::string_view text, std::string_view part);
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);
// Splits at every separator; "" gives one empty part, as the platform does.
std::vector<std::string> split(std::string_view text, std::string_view separator);
std::string join(const std::vector<std::string>& parts, std::string_view separator);
std::string toLowerAscii(std::string_view text);
std::string toUpperAscii(std::string_view text);


}  // namespace base
