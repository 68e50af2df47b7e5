#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/Bundle.h"

// The text helpers that the channel screens, the pay centre and the account centre
// share (the channel SDK's string extension, as static functions). No state.
class ChannelStrings {
public:
    // MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string md5String(std::string_view text);
    // The text without white space and line breaks at both ends.
    static std::string trimmedWhitespaceAndNewlineString(std::string_view text);
    // Whether the whole text matches "[a-zA-z]+://[^\s]*" (the letter range runs
    // from A to lower-case z, as the channel SDK has always tested it).
    static bool isURL(std::string_view text);
    // "VEVUZ.bundle/<name>" when the main bundle holds the SDK's resource bundle
    // VEVUZ.bundle; otherwise name unchanged.
    static std::string getImagePath(std::string_view name);

    // The path of the SDK's resource bundle VEVUZ.bundle, or of the main bundle when
    // it is missing; getSdkBundle() is the bundle there. Storyboards, nibs and
    // images of the channel screens are looked up in it.
    static std::filesystem::path getBundlePath();
    static base::Bundle getSdkBundle();

    // A client order number: the current time in milliseconds since 1970 (rounded)
    // followed directly by a number from 0 to 9999 without leading zeros.
    static std::string getOrderNumber();
    // False for an empty text; otherwise whether every character is a digit or "."
    // (several points pass).
    static bool isNumber(std::string_view text);
    // The current time in whole seconds since 1970, rounded.
    static std::string getNowTimeTimestamp();
    // Exact decimal money arithmetic on two amount texts: way "-" subtracts the
    // second from the first, "*" multiplies them; the result is rounded down to 2
    // decimals and written plainly ("12.5"). Any other way gives "(null)"; an operand
    // that is not a plain decimal number gives "NaN".
    static std::string calculateMoney(std::string_view first, std::string_view second, std::string_view way);
    // The channel device id: the text kept in the secure-store item
    // "com.dadevidiz.app.game", made (a new random UUID) and kept there when the
    // item is missing or empty.
    static std::string createUUID();
};
