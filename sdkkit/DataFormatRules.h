#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Geometry.h"

// The stateless text, JSON, configuration, signing and device helpers that the
// aggregation core and the props SDK each call under their own class name
// (VZJHGokDataFormat and VZJHDataFormat). Both names are this one implementation,
// so the two sides can never drift apart. Every operation may be called from any
// thread.
class DataFormatRules {
public:
    // Blank: missing, the null object, empty, "NULL" or "(null)" exactly, or only
    // white space and line breaks. "<null>" and "null" are not blank. A value that
    // is neither a text nor null (a number, a container) is present, not blank.
    static bool isBlankString(const std::optional<std::string>& text);
    static bool isBlankString(const base::Value* object);
    // False only for a dictionary (array) with at least one entry.
    static bool isBlankDictionary(const base::Value* object);
    static bool isBlankArr(const base::Value* object);
    // Whether the main screen has a bottom safe-area inset (a screen with a notch
    // and a home indicator).
    static bool isBangsScreen();

    // The parsed JSON object or array of the text; no value for a missing text or
    // one that is not JSON. The top-level kind is not checked.
    static std::optional<base::Value> dictionaryWithJsonString(const std::optional<std::string>& text);
    static std::optional<base::Value> arrayWithJsonString(const std::optional<std::string>& text);

    // Percent-encodes exactly ? ! @ # $ ^ & % * + , : ; = ' " ` < > ( ) [ ] { } / \ |
    // and space; everything else, letters outside ASCII included, stays.
    static std::string urlEncodeStr(std::string_view text);
    // Whether a character of the text takes three bytes in UTF-8 (U+0800 to
    // U+FFFF, the Chinese characters among them). Characters outside the Basic
    // Multilingual Plane do not count.
    static bool isHasChineseChar(std::string_view text);

    // The "%@" text of key in the configuration VZJHPLIST.plist of the main bundle,
    // read on every call; "(null)" when the key or the list is missing.
    static std::string configurationText(std::string_view key);
    // The configuration's game id: the configurationText of "game_id"; "" when that
    // is blank.
    static std::string VZJHGetGameID();
    // Five decimal digits, 10000 to 99999.
    static std::string VZJHMD5GetRandomStr();
    // MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string VZJHMD5WithNSString(std::string_view text);
    // The request sign the aggregation and game-service servers check: MD5 of the
    // sign fields' texts in the request's order, then random, then the server's
    // sign key, concatenated without separators.
    static std::string signWithFields(const std::vector<std::string>& fieldTexts, std::string_view random,
                                      std::string_view signKey);

    // The pixel size of the image at url (a URL text, fetched synchronously on the
    // calling thread); width and height are exchanged for an image stored turned by
    // a quarter turn. Zero for a missing address or anything that is no image.
    static ui::Size getImageSizeWithURL(const std::optional<std::string>& url);
    // The text with left alignment, 2-point line spacing and a 15-point first-line
    // indent over its whole length; font and colour are the caller's.
    static ui::AttributedString attContentText(std::string_view text);
    // Whole seconds since 1970 on the platform clock.
    static std::string getNowTimeTimestamp();

    // The marketing name of the device's machine identifier, or the identifier
    // itself when the table does not know it. The names go to the servers as they
    // are (underscores and the trailing blank included).
    static std::string getCurrentDeviceModel();
    static std::string getDeviceSystemVersion();
    // "x86", "arm", "x86_64", "arm64" or "unkown".
    static std::string deviceCPUType();
};
