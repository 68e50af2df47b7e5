#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

// The body codec of the channel server's scrambled transport. From the inside out a
// body is: compact UTF-8 JSON; its Base64 text; each character of that text at
// position i turned into the number (its code + the code of key entry i % 64),
// written in decimal; the numbers joined by "_" between "x" and "y"; all of it
// gzip-compressed.
//
// Requests carry their Base64 text in 64-character lines joined by CR LF (the line
// breaks are scrambled too); replies carry one unbroken line. The functions taking a
// KeyTable are pure, so the client and the devserver share them; the others use the
// table of the setting channelKeyTable.
//
// Decoding reads outside input: it never throws and refuses (no value) a body that
// is not a gzip or zlib stream, inflates to more than kMaxDecodedSize bytes, is not
// UTF-8, holds a part that is not a decimal number, does not unscramble to strict
// Base64, or is not a JSON object or array nested at most base::Json's
// kMaxNestingDepth deep (channel replies nest three or four levels).
class DecodeGzipBase64 {
public:
    // Character codes of the 64 key entries.
    using KeyTable = std::array<char16_t, 64>;

    // The largest inflated body a decoder accepts: a reply of this size holds well
    // over a megabyte of JSON, more than any channel reply.
    static constexpr size_t kMaxDecodedSize = 8u << 20;

    // A key table from a text of exactly 64 printable ASCII characters (entry i is
    // character i); no value for anything else.
    static std::optional<KeyTable> keyTableFromText(std::string_view text);
    // The table of the setting channelKeyTable; no value (and a log line) when the
    // setting is missing or not such a text.
    static std::optional<KeyTable> getArray();

    // A request body from an object or array; no value for any other JSON value,
    // which the server could not read as a parameter dictionary.
    static std::optional<std::string> codingJSON(const base::Value& object, const KeyTable& table);
    // The JSON object or array of a reply body (one Base64 line: a line break in it
    // makes the reply undecodable).
    static std::optional<base::Value> decodingJSON(std::string_view body, const KeyTable& table);
    // The same with the configured table; no value without one.
    static std::optional<std::string> codingJSON(const base::Value& object);
    static std::optional<base::Value> decodingJSON(std::string_view body);
    // The JSON object or array of a body that is only gzip-compressed JSON (no
    // scramble, no Base64): the older transport's replies.
    static std::optional<base::Value> hvj_decodingJSON(std::string_view body);

    // The server's halves: a reply body (one Base64 line) and the parameters of a
    // request body (64-character lines joined by CR LF).
    static std::optional<std::string> codingReply(const base::Value& object, const KeyTable& table);
    static std::optional<base::Value> decodingRequest(std::string_view body, const KeyTable& table);

    // The outer layers alone: the gzip-compressed "x...y" form of a text, and the
    // text back from such a body. unscramble gives no value where decoding would
    // refuse before Base64 (see above), and for a character that is not ASCII.
    static std::string scramble(std::string_view text, const KeyTable& table);
    static std::optional<std::string> unscramble(std::string_view body, const KeyTable& table);

private:
    // unscramble, dropping each CR LF pair of request lines when dropLineBreaks is set.
    static std::optional<std::string> unscrambleText(std::string_view body, const KeyTable& table, bool dropLineBreaks);
};
