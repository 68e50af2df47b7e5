#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/Bundle.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"

// The text helpers that the channel screens, the pay centre and the account centre
// share (the channel SDK's string extension, as static functions). No state.
class ChannelStrings {
public:
    // MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string md5String(std::string_view text);
    // Each byte as two lower-case hexadecimal digits; "" when length is 0 or less.
    static std::string stringFromBytes(const unsigned char* bytes, int length);
    // The text with percent escapes for every character but ASCII letters, digits,
    // "-", "." and "_"; characters outside ASCII are written in GB 18030 first, as
    // the channel's web pages read their queries.
    static std::string URLEncodedString(std::string_view text);
    // Empty, or only spaces and tabs.
    static bool isEmptyOrWhitespace(std::string_view text);
    // The text without spaces and tabs at both ends.
    static std::string trimmedWhitespaceString(std::string_view text);
    // The text without white space and line breaks at both ends.
    static std::string trimmedWhitespaceAndNewlineString(std::string_view text);
    // Whether the whole text matches "[a-zA-z]+://[^\s]*" (the letter range runs
    // from A to lower-case z, as the channel SDK has always tested it).
    static bool isURL(std::string_view text);
    // Whether the whole text is a mainland mobile number or a fixed line with its
    // area code.
    static bool isTelephone(std::string_view text);
    // Whether the lower-cased text is an e-mail address by the general form of
    // RFC 5322.
    static bool isEmail(std::string_view text);
    // 6 to 20 characters with at least one digit and one letter.
    static bool isWeakPswd(std::string_view text);
    // Whether text is the MD5 of "username=<u>&appkey=<k>&logintime=<t>".
    static bool isSignWithUserName(std::string_view text, std::string_view userName, std::string_view appkey,
                                   std::string_view sinceTime);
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
    // The height, rounded up, that the text needs in the system font of fontSize
    // (13 when 0 or less) wrapped at width (0 when negative); an empty text is
    // measured as "无".
    static double getHeightWithText(std::string_view text, double width, double fontSize);
    // The text with font set on its first character only.
    static ui::AttributedString getPriceAttribute(std::string_view text, const ui::Font& font);
    // Exact decimal money arithmetic on two amount texts: way "-" subtracts the
    // second from the first, "*" multiplies them; the result is rounded down to 2
    // decimals and written plainly ("12.5"). Any other way gives "(null)"; an operand
    // that is not a plain decimal number gives "NaN".
    static std::string calculateMoney(std::string_view first, std::string_view second, std::string_view way);
    // The signed query of the channel's web pages: "?gid=..&gameid=..&sid=..&
    // username=..&logintime=..&sign=..&device=ios", signed with the setting
    // channelWebSignKey.
    static std::string getWebViewURLArgument();
    // The channel device id: the text kept in the secure-store item
    // "com.dadevidiz.app.game", made (a new random UUID) and kept there when the
    // item is missing or empty.
    static std::string createUUID();
};
