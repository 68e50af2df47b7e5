#include "channel/base/ChannelStrings.h"

#include <optional>

#include "channel/base/JVKeyChain.h"
#include "platform/base/Decimal.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/Md5.h"
#include "platform/base/Random.h"
#include "platform/base/Text.h"

namespace {

constexpr char kSdkBundleName[] = "VEVUZ";
constexpr char kDeviceIdItem[] = "com.dadevidiz.app.game";

}  // namespace

std::string ChannelStrings::md5String(std::string_view text) { return base::Md5::hex(text); }

std::string ChannelStrings::trimmedWhitespaceAndNewlineString(std::string_view text) { return base::trim(text); }

bool ChannelStrings::isURL(std::string_view text) { return base::matchesWhole(R"([a-zA-z]+://[^\s]*)", text); }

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
    const uint32_t suffix = (base::Random::next32() + 1000u) % 10000u;
    return base::format("%.f%ld", base::Dispatch::now() * 1000.0, static_cast<long>(suffix));
}

bool ChannelStrings::isNumber(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if ((c < '0' || c > '9') && c != '.') return false;
    }
    return true;
}

std::string ChannelStrings::getNowTimeTimestamp() { return base::format("%0.f", base::Dispatch::now()); }

std::string ChannelStrings::calculateMoney(std::string_view first, std::string_view second, std::string_view way) {
    if (way != "-" && way != "*") return "(null)";
    const std::optional<base::Decimal> a = base::Decimal::parse(first);
    const std::optional<base::Decimal> b = base::Decimal::parse(second);
    if (!a || !b) return "NaN";
    const base::Decimal result = way == "-" ? *a - *b : *a * *b;
    return result.roundedDown(2).text();
}

std::string ChannelStrings::createUUID() {
    std::optional<std::string> stored = JVKeyChain::load(kDeviceIdItem);
    if (stored && !stored->empty()) return *stored;
    std::string uuid = base::Random::uuidString();
    JVKeyChain::save(kDeviceIdItem, uuid);
    return uuid;
}
