/*
 * Supplies static text helpers: hashing and escaping, input checks, resource lookup, time-based
 * numbers, text measurement, money arithmetic and the signed query for web pages. The helpers hold
 * no state between calls apart from patterns built on first use; login data, settings and the
 * device id are read from other classes when needed. URLEncodedString converts to GB 18030 before
 * it escapes, and getWebViewURLArgument signs the same text form that isSignWithUserName checks.
 */
#include "channel/base/ChannelStrings.h"

#include <iconv.h>

#include <cmath>
#include <optional>
#include <string>

#include "channel/base/JVKeyChain.h"
#include "channel/base/ShareVale.h"
#include "platform/base/Decimal.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/Md5.h"
#include "platform/base/Pattern.h"
#include "platform/base/Percent.h"
#include "platform/base/Random.h"
#include "platform/base/Settings.h"
#include "platform/base/Text.h"
#include "platform/ui/TextLayout.h"

namespace {

// Without its extension, because the lookups pass "bundle" separately and getImagePath appends
// ".bundle" itself.
constexpr char kSdkBundleName[] = "VEVUZ";
// createUUID finds the stored id under this text; under another text it would not see the ids
// already kept.
constexpr char kDeviceIdItem[] = "com.dadevidiz.app.game";
constexpr char kWebSignKeySetting[] = "channelWebSignKey";
constexpr char kEmptyMeasure[] = "无";
constexpr double kDefaultFontSize = 13;

// The text in GB 18030; ASCII stays as it is. Text that is not valid UTF-8 is
// converted after its bad bytes were replaced.
std::string toGb18030(std::string_view utf8) {
    std::string input = base::sanitizeUtf8(utf8);
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return input;
    // One UTF-8 byte never needs more than four GB 18030 bytes, so the output cannot run out of
    // room.
    std::string out(input.size() * 4 + 4, '\0');
    char* in = input.data();
    size_t inLeft = input.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
    // Closed before the result is tested, so the failure path releases the descriptor too.
    iconv_close(cd);
    if (done == static_cast<size_t>(-1)) return input;
    // outLeft counts the unused bytes. For "a中" the input is 4 bytes and the buffer 20; 3 are
    // written, 17 stay unused, and the size becomes 3.
    out.resize(out.size() - outLeft);
    return out;
}

// Explicit ASCII ranges keep the answer independent of the locale, and bytes from 0x80 up are
// refused.
bool isUnescaped(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// A text of the login state for a "%@" slot: "(null)" when it is missing.
const char* slot(const std::optional<std::string>& text) { return text ? text->c_str() : nullptr; }

}  // namespace

std::string ChannelStrings::md5String(std::string_view text) { return base::Md5::hex(text); }

std::string ChannelStrings::stringFromBytes(const unsigned char* bytes, int length) {
    std::string out;
    // The null test sits in the loop condition, so null bytes give "" whatever the length. The
    // bytes 0x0a and 0xff give "0aff".
    for (int i = 0; bytes && i < length; ++i) out += base::format("%02x", static_cast<unsigned>(bytes[i]));
    return out;
}

std::string ChannelStrings::URLEncodedString(std::string_view text) {
    return base::percentEncode(toGb18030(text), isUnescaped);
}

bool ChannelStrings::isEmptyOrWhitespace(std::string_view text) {
    for (char c : text) {
        if (!isSpaceOrTab(c)) return false;
    }
    return true;
}

std::string ChannelStrings::trimmedWhitespaceString(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isSpaceOrTab(text[begin])) ++begin;
    while (end > begin && isSpaceOrTab(text[end - 1])) --end;
    // For two spaces begin stops at 2 and the second loop does not run, so this takes an empty
    // piece at the end, which substr allows.
    return std::string(text.substr(begin, end - begin));
}

std::string ChannelStrings::trimmedWhitespaceAndNewlineString(std::string_view text) { return base::trim(text); }

bool ChannelStrings::isURL(std::string_view text) {
    static const base::Pattern kPattern(R"([a-zA-z]+://[^\s]*)");
    return kPattern.matchesWhole(text);
}

bool ChannelStrings::isTelephone(std::string_view text) {
    // Numbers must be bare digits: a hyphen or a country prefix fails every pattern. The second to
    // fourth patterns repeat ranges of the first, so dropping 133 from the first alone would still
    // leave it accepted by the fourth.
    static const base::Pattern kPatterns[] = {
        base::Pattern(R"(^1(3[0-9]|5[0-35-9]|8[025-9])\d{8}$)"),
        base::Pattern(R"(^1(34[0-8]|(3[5-9]|5[017-9]|8[278])\d)\d{7}$)"),
        base::Pattern(R"(^1(3[0-2]|5[256]|8[56])\d{8}$)"),
        base::Pattern(R"(^1((33|53|8[09])[0-9]|349)\d{7}$)"),
        base::Pattern(R"(^0(10|2[0-5789]|\d{3})\d{7,8}$)"),
    };
    for (const base::Pattern& pattern : kPatterns) {
        if (pattern.matchesWhole(text)) return true;
    }
    return false;
}

bool ChannelStrings::isEmail(std::string_view text) {
    static const base::Pattern kPattern(
        R"((?:[a-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[a-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
        R"(|"(?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21\x23-\x5b\x5d-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])*"))"
        R"(@(?:(?:[a-z0-9](?:[a-z0-9-]*[a-z0-9])?\.)+[a-z0-9](?:[a-z0-9-]*[a-z0-9])?)"
        R"(|\[(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\.){3})"
        R"((?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?|[a-z0-9-]*[a-z0-9]:)"
        R"((?:[\x01-\x08\x0b\x0c\x0e-\x1f\x21-\x5a\x53-\x7f]|\\[\x01-\x09\x0b\x0c\x0e-\x7f])+)\]))");
    // The pattern lists only lower-case letters, so an address with capitals matches only after
    // lowering.
    return kPattern.matchesWhole(base::toLowerAscii(text));
}

// True means the text meets the rule. The two lookaheads find a digit and a letter without
// consuming anything, then the length is measured: "abc123" passes, "abcdef" does not.
bool ChannelStrings::isWeakPswd(std::string_view text) {
    // Over characters, so that the length bounds count characters, not the bytes
    // of their UTF-8 form.
    static const base::Pattern kPattern(R"(^(?=.*\d.*)(?=.*[a-zA-Z].*).{6,20}$)", base::Pattern::Units::Characters);
    return kPattern.matchesWhole(text);
}

bool ChannelStrings::isSignWithUserName(std::string_view text, std::string_view userName, std::string_view appkey,
                                        std::string_view sinceTime) {
    // The comparison is exact, so a signature in upper-case hexadecimal fails, and sinceTime must
    // be written just as it was when signed.
    return text == md5String(base::format("username=%@&appkey=%@&logintime=%@", userName, appkey, sinceTime));
}

std::string ChannelStrings::getImagePath(std::string_view name) {
    if (!base::Bundle::main().pathForResource(kSdkBundleName, "bundle")) return std::string(name);
    return base::format("%@.bundle/%@", kSdkBundleName, name);
}

std::filesystem::path ChannelStrings::getBundlePath() {
    const base::Bundle main = base::Bundle::main();
    return main.pathForResource(kSdkBundleName, "bundle").value_or(main.path());
}

base::Bundle ChannelStrings::getSdkBundle() { return base::Bundle(getBundlePath()); }

std::string ChannelStrings::getOrderNumber() {
    // Unsigned addition wraps harmlessly, and the remainder stays within 0 to 9999: 9500 becomes
    // 10500, then 500.
    const uint32_t suffix = (base::Random::next32() + 1000u) % 10000u;
    return base::format("%.f%ld", base::Dispatch::now() * 1000.0, static_cast<long>(suffix));
}

bool ChannelStrings::isNumber(std::string_view text) {
    // Needed because the loop below would accept a text without characters.
    if (text.empty()) return false;
    for (char c : text) {
        if ((c < '0' || c > '9') && c != '.') return false;
    }
    return true;
}

std::string ChannelStrings::getNowTimeTimestamp() { return base::format("%0.f", base::Dispatch::now()); }

double ChannelStrings::getHeightWithText(std::string_view text, double width, double fontSize) {
    const ui::Font font = ui::Font::systemFont(fontSize <= 0 ? kDefaultFontSize : fontSize);
    const ui::AttributedString measured(text.empty() ? std::string_view(kEmptyMeasure) : text);
    const double height = ui::TextLayout::boundingSize(measured, width < 0 ? 0 : width, font).height;
    // Narrowing to float first drops tiny excesses: 20.0000000001 becomes 20 and stays 20, where
    // rounding up the double would give 21.
    return std::ceil(static_cast<float>(height));
}

ui::AttributedString ChannelStrings::getPriceAttribute(std::string_view text, const ui::Font& font) {
    ui::AttributedString styled(text);
    // The range {0, 1} needs a first character, so an empty text is returned unstyled.
    if (!styled.empty()) styled.addAttributes(ui::TextAttributes().withFont(font), {0, 1});
    return styled;
}

std::string ChannelStrings::getWebViewURLArgument() {
    ShareVale& state = ShareVale::sharedInstance();
    // Read once, since the signature and the logintime field must carry the same second; two
    // readings could round differently and the signature would no longer fit the query.
    const double now = base::Dispatch::now();
    const std::optional<std::string> userName = state.userName();
    // A missing user name is signed as "(null)" and sent as "(null)" below, so both texts still
    // agree.
    const std::string sign =
        md5String(base::format("username=%@&appkey=%@&logintime=%.0f", slot(userName),
                               base::Settings::stringOr(kWebSignKeySetting, ""), now));
    const std::optional<std::string> gameID = state.gameID();
    return base::format("?gid=%@&gameid=%@&sid=%@&username=%@&logintime=%.0f&sign=%@&device=ios", slot(gameID),
                        slot(gameID), slot(state.sid()), slot(userName), now, sign);
}

std::string ChannelStrings::calculateMoney(std::string_view first, std::string_view second, std::string_view way) {
    // Tested before the amounts are parsed, so an unknown way gives "(null)" even when an amount
    // is malformed.
    if (way != "-" && way != "*") return "(null)";
    const std::optional<base::Decimal> a = base::Decimal::parse(first);
    const std::optional<base::Decimal> b = base::Decimal::parse(second);
    if (!a || !b) return "NaN";
    const base::Decimal result = way == "-" ? *a - *b : *a * *b;
    // Rounding down needs the exact decimal result: "0.3" minus "0.1" gives 0.2, while binary
    // doubles fall just below it and would be cut to 0.19. "0.1" times "0.25" is 0.025 and becomes
    // "0.02".
    return result.roundedDown(2).text();
}

std::string ChannelStrings::createUUID() {
    std::optional<std::string> stored = JVKeyChain::load(kDeviceIdItem);
    // An empty stored text counts as missing, so callers do not receive an empty id from the
    // store.
    if (stored && !stored->empty()) return *stored;
    std::string uuid = base::Random::uuidString();
    JVKeyChain::save(kDeviceIdItem, uuid);
    return uuid;
}
