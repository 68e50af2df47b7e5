/*
 * Tests values for blankness, parses and encodes text, reads the bundled configuration, builds
 * request signs and describes the device, keeping no changeable state between calls. Several
 * helpers rest on others: the game id on the configuration text and the blank test, the sign on
 * the MD5 helper, the array parser on the dictionary parser. The one piece of shared data is a
 * constant table of device names, scanned by the model lookup. Failures come back as plain values,
 * such as no value, a zero size or the text "(null)", so a caller has to check what it gets.
 */
#include "sdkkit/DataFormatRules.h"

#include <cstdint>
#include <utility>

#include "platform/base/Bundle.h"
#include "platform/base/Device.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/Json.h"
#include "platform/base/Md5.h"
#include "platform/base/Percent.h"
#include "platform/base/Plist.h"
#include "platform/base/Random.h"
#include "platform/base/Text.h"
#include "platform/net/UrlLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"

namespace {

// Machine identifiers and the names the servers know them by.
const std::pair<const char*, const char*> kDeviceNames[] = {
    {"iPhone3,1", "iPhone 4"}, {"iPhone3,2", "iPhone 4"}, {"iPhone3,3", "iPhone 4"},
    {"iPhone4,1", "iPhone 4S"},
    {"iPhone5,1", "iPhone 5"},
    {"iPhone5,2", "iPhone 5 (GSM+CDMA)"},
    {"iPhone5,3", "iPhone 5c (GSM)"},
    {"iPhone5,4", "iPhone 5c (GSM+CDMA)"},
    {"iPhone6,1", "iPhone 5s (GSM)"},
    {"iPhone6,2", "iPhone 5s (GSM+CDMA)"},
    {"iPhone7,1", "iPhone 6 Plus"},
    {"iPhone7,2", "iPhone 6"},
    {"iPhone8,1", "iPhone 6s"},
    {"iPhone8,2", "iPhone 6s Plus"},
    {"iPhone8,4", "iPhone SE"},
    {"iPhone9,1", "iPhone 7"}, {"iPhone9,3", "iPhone 7"},
    {"iPhone9,2", "iPhone 7 Plus"}, {"iPhone9,4", "iPhone 7 Plus"},
    {"iPhone10,1", "iPhone_8"}, {"iPhone10,4", "iPhone_8"},
    {"iPhone10,2", "iPhone_8_Plus"}, {"iPhone10,5", "iPhone_8_Plus"},
    {"iPhone10,3", "iPhone X"}, {"iPhone10,6", "iPhone X"},
    {"iPhone11,8", "iPhone XR"},
    {"iPhone11,2", "iPhone XS"},
    {"iPhone11,4", "iPhone XS Max"}, {"iPhone11,6", "iPhone XS Max"},
    {"iPhone12,1", "iPhone 11"},
    {"iPhone12,3", "iPhone 11 Pro"},
    {"iPhone12,5", "iPhone 11 Pro Max"},
    {"iPhone12,8", "iPhone SE2"},
    {"iPhone13,1", "iPhone 12 mini"},
    {"iPhone13,2", "iPhone 12"},
    {"iPhone13,3", "iPhone 12 Pro"},
    {"iPhone13,4", "iPhone 12 Pro Max"},
    {"iPhone14,4", "iPhone 13 mini"},
    {"iPhone14,5", "iPhone 13"},
    {"iPhone14,2", "iPhone 13 Pro"},
    {"iPhone14,3", "iPhone 13 Pro Max"},
    {"iPod1,1", "iPod Touch 1G"},
    {"iPod2,1", "iPod Touch 2G"},
    {"iPod3,1", "iPod Touch 3G"},
    {"iPod4,1", "iPod Touch 4G"},
    {"iPod5,1", "iPod Touch (5 Gen)"},
    {"iPad1,1", "iPad"},
    {"iPad1,2", "iPad 3G"},
    {"iPad2,1", "iPad 2 (WiFi)"},
    {"iPad2,2", "iPad 2"}, {"iPad2,4", "iPad 2"},
    {"iPad2,3", "iPad 2 (CDMA)"},
    {"iPad2,5", "iPad Mini (WiFi)"},
    {"iPad2,6", "iPad Mini"},
    {"iPad2,7", "iPad Mini (GSM+CDMA)"},
    {"iPad3,1", "iPad 3 (WiFi)"},
    {"iPad3,2", "iPad 3 (GSM+CDMA)"},
    {"iPad3,3", "iPad 3"},
    {"iPad3,4", "iPad 4 (WiFi)"},
    {"iPad3,5", "iPad 4"},
    {"iPad3,6", "iPad 4 (GSM+CDMA)"},
    {"iPad4,1", "iPad Air (WiFi)"},
    {"iPad4,2", "iPad Air (Cellular)"},
    {"iPad4,4", "iPad Mini 2 (WiFi)"},
    {"iPad4,5", "iPad Mini 2 (Cellular)"},
    {"iPad4,6", "iPad Mini 2"},
    {"iPad4,7", "iPad Mini 3"}, {"iPad4,8", "iPad Mini 3"}, {"iPad4,9", "iPad Mini 3"},
    {"iPad5,1", "iPad Mini 4 (WiFi)"},
    {"iPad5,2", "iPad Mini 4 (LTE)"},
    {"iPad5,3", "iPad Air 2"}, {"iPad5,4", "iPad Air 2"},
    {"iPad6,3", "iPad Pro 9.7"}, {"iPad6,4", "iPad Pro 9.7"},
    {"iPad6,7", "iPad Pro 12.9"}, {"iPad6,8", "iPad Pro 12.9"},
    {"iPad6,11", "iPad 5"}, {"iPad6,12", "iPad 5"},
    {"iPad7,1", "iPad Pro (12.9-inch) 2nd"}, {"iPad7,2", "iPad Pro (12.9-inch) 2nd"},
    {"iPad7,3", "iPad Pro (10.5-inch)"}, {"iPad7,4", "iPad Pro (10.5-inch)"},
    {"iPad7,5", "iPad 6"}, {"iPad7,6", "iPad 6"},
    {"iPad7,11", "iPad 7"}, {"iPad7,12", "iPad 7"},
    {"iPad8,1", "iPad Pro (11-inch) "}, {"iPad8,2", "iPad Pro (11-inch) "},
    {"iPad8,3", "iPad Pro (11-inch) "}, {"iPad8,4", "iPad Pro (11-inch) "},
    {"iPad8,5", "iPad Pro (12.9-inch) 3rd"}, {"iPad8,6", "iPad Pro (12.9-inch) 3rd"},
    {"iPad8,7", "iPad Pro (12.9-inch) 3rd"}, {"iPad8,8", "iPad Pro (12.9-inch) 3rd"},
    {"iPad8,9", "iPad Pro (11-inch) 2nd"}, {"iPad8,10", "iPad Pro (11-inch) 2nd"},
    {"iPad8,11", "iPad Pro (12.9-inch) 4th"}, {"iPad8,12", "iPad Pro (12.9-inch) 4th"},
    {"iPad11,1", "iPad mini 5"}, {"iPad11,2", "iPad mini 5"},
    {"iPad11,3", "iPad Air 3"}, {"iPad11,4", "iPad Air 3"},
    {"iPad11,6", "iPad 8"}, {"iPad11,7", "iPad 8"},
    {"iPad13,1", "iPad Air 4"}, {"iPad13,2", "iPad Air 4"},
    {"iPad13,4", "iPad Pro (11-inch) 3rd"}, {"iPad13,5", "iPad Pro (11-inch) 3rd"},
    {"iPad13,6", "iPad Pro (11-inch) 3rd"}, {"iPad13,7", "iPad Pro (11-inch) 3rd"},
    {"iPad13,8", "iPad Pro (12.9-inch) 5th"}, {"iPad13,9", "iPad Pro (12.9-inch) 5th"},
    {"iPad13,10", "iPad Pro (12.9-inch) 5th"}, {"iPad13,11", "iPad Pro (12.9-inch) 5th"},
    {"iPad14,1", "iPad mini 6"}, {"iPad14,2", "iPad mini 6"},
    {"AppleTV2,1", "Apple TV 2"},
    {"AppleTV3,1", "Apple TV 3"}, {"AppleTV3,2", "Apple TV 3"},
    {"AppleTV5,3", "Apple TV 4"},
    {"i386", "Simulator"}, {"x86_64", "Simulator"},
};

}  // namespace

// The two placeholder texts are compared before trimming, and the trimmed text is tested only for
// emptiness. So "  " is blank, while " NULL " with its spaces counts as present.
bool DataFormatRules::isBlankString(const std::optional<std::string>& text) {
    if (!text) return true;
    // "(null)" is also what configurationText returns for a missing entry, so this comparison is
    // what lets VZJHGetGameID turn a missing id into "".
    if (text->empty() || *text == "NULL" || *text == "(null)") return true;
    return base::trim(*text).empty();
}

bool DataFormatRules::isBlankString(const base::Value* object) {
    if (!object || object->is_null()) return true;
    // Must stand before the get below, which needs a value that holds a string. The number 0 and
    // the boolean false leave here as present.
    if (!object->is_string()) return false;
    return isBlankString(object->get<std::string>());
}

// The tests run from left to right: the pointer is checked before it is used, and the kind before
// the count. An array with entries is therefore a blank dictionary, while {"a": ""} is not blank,
// since the entries' own values are not looked at.
bool DataFormatRules::isBlankDictionary(const base::Value* object) {
    return !object || !object->is_object() || object->empty();
}

// Mirrors isBlankDictionary for arrays: a filled dictionary is blank here, and [null] is not, as
// it has one entry.
bool DataFormatRules::isBlankArr(const base::Value* object) {
    return !object || !object->is_array() || object->empty();
}

bool DataFormatRules::isBangsScreen() { return ui::Screen::safeAreaInsets().bottom > 0; }

std::optional<base::Value> DataFormatRules::dictionaryWithJsonString(const std::optional<std::string>& text) {
    // Reading an empty optional is undefined, so a missing text has to leave before the parser is
    // called.
    if (!text) return std::nullopt;
    return base::Json::parse(*text);
}

std::optional<base::Value> DataFormatRules::arrayWithJsonString(const std::optional<std::string>& text) {
    // The text {"a":1} comes back from here as a dictionary. isBlankArr on the result catches
    // that, because it checks the kind as well as the count.
    return dictionaryWithJsonString(text);
}

// Meant for a single component, not a whole address, whose ":" and "/" would be encoded too.
// Encoding twice changes the text again: "a b" gives "a%20b", then "a%2520b".
std::string DataFormatRules::urlEncodeStr(std::string_view text) { return base::encodeChars29(text); }

bool DataFormatRules::isHasChineseChar(std::string_view text) {
    bool found = false;
    base::forEachCodePoint(text, [&found](char32_t c) {
        // U+4E2D lies in the range and sets the flag; U+00E9 is below it and U+1F600 above. The
        // flag is never cleared, so one hit decides the answer although the scan goes on to the
        // end.
        if (c >= 0x800 && c <= 0xFFFF) found = true;
    });
    return found;
}

std::string DataFormatRules::configurationText(std::string_view key) {
    std::optional<base::Value> list;
    // The list stays empty both when the file is not found and when it cannot be read, and both
    // cases end in the same "(null)" below.
    if (auto path = base::Bundle::main().pathForResource("VZJHPLIST", "plist")) list = base::Plist::read(*path);
    return list ? base::describeKey(*list, key) : "(null)";
}

std::string DataFormatRules::VZJHGetGameID() {
    const std::string gameId = configurationText("game_id");
    // Blankness only picks the result; an id with spaces around it is returned untrimmed.
    return isBlankString(gameId) ? "" : gameId;
}

std::string DataFormatRules::VZJHMD5GetRandomStr() {
    // The remainder lies between 0 and 89999, and adding 10000 rules out a leading zero: 123456
    // leaves 33456 and gives "43456".
    return base::format("%d", static_cast<int>(base::Random::next32() % 90000 + 10000));
}

std::string DataFormatRules::VZJHMD5WithNSString(std::string_view text) { return base::Md5::hex(text); }

// Fields "12" and "3", random "45678" and key "k" are hashed as "12345678k". Random and key are
// appended here, so they must not be among the fields, and changing the order of the fields
// changes the sign.
std::string DataFormatRules::signWithFields(const std::vector<std::string>& fieldTexts, std::string_view random,
                                            std::string_view signKey) {
    std::string joined = base::join(fieldTexts, "");
    joined += random;
    joined += signKey;
    return VZJHMD5WithNSString(joined);
}

ui::Size DataFormatRules::getImageSizeWithURL(const std::optional<std::string>& url) {
    if (!url) return {};
    net::Request request;
    request.url = *url;
    const net::Response response = net::UrlLoader::shared().fetchSync(request);
    // A failed response leaves before its body is decoded. Missing address, failed fetch and
    // undecodable data all give the same zero size, so the caller cannot tell them apart.
    if (!response.ok()) return {};
    // Decoding turns photos upright by their stored orientation, which exchanges
    // the sides of a quarter-turned image.
    const std::shared_ptr<const ui::Image> image = ui::Image::fromBytes(response.body);
    if (!image) return {};
    return image->size();
}

ui::AttributedString DataFormatRules::attContentText(std::string_view text) {
    ui::ParagraphStyle style;
    style.alignment = ui::TextAlignment::Left;
    style.lineSpacing = 2;
    style.firstLineHeadIndent = 15;
    return ui::AttributedString(text, ui::TextAttributes().withParagraphStyle(style));
}

std::string DataFormatRules::getNowTimeTimestamp() {
    // The cast matches the %ld format and drops any fraction of a second instead of rounding.
    return base::format("%ld", static_cast<long>(base::Dispatch::now()));
}

std::string DataFormatRules::getCurrentDeviceModel() {
    const std::string machine = base::Device::current().machine;
    // Identifiers must match in full, case included: "iPhone10,3" gives "iPhone X". One that is
    // not listed, such as "iPhone15,2", falls through the loop and is returned as it is.
    for (const auto& [identifier, name] : kDeviceNames) {
        if (machine == identifier) return name;
    }
    return machine;
}

std::string DataFormatRules::getDeviceSystemVersion() { return base::Device::current().systemVersion; }

std::string DataFormatRules::deviceCPUType() {
    // The 64-bit codes are the 32-bit ones with 0x1000000 added: 7 becomes 0x1000007, and 12,
    // which is 0xc, becomes 0x100000c.
    switch (base::Device::current().cpuType) {
        case 7: return "x86";
        case 12: return "arm";
        case 0x1000007: return "x86_64";
        case 0x100000c: return "arm64";
        default: return "unkown";
    }
}
