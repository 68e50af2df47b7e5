/*
 * Condenses device facts into one identifier: the facts are written into two texts, each text is
 * hashed, and the middle 8 bytes of both digests are joined and printed as hexadecimal. Nothing is
 * stored, so the result is stable only as long as the facts are. The order, separators and number
 * formats of the texts are part of the result: changing one gives devices a different identifier.
 */
#include "core/VZJHDeviceInfoUUID.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/base/AppData.h"
#include "platform/base/Dates.h"
#include "platform/base/Device.h"
#include "platform/base/FileSystemInfo.h"
#include "platform/base/Format.h"
#include "platform/base/Md5.h"

namespace {

// What stands in a text for a fact that cannot be read, as the platform writes a
// missing object.
constexpr char kMissing[] = "(null)";

std::string dateText(const std::optional<double>& time) { return time ? base::describeDate(*time) : kMissing; }

// Bytes 4 to 11 of the text's MD5 digest.
std::array<uint8_t, 8> middleOfDigest(const std::string& text) {
    const std::array<uint8_t, 16> digest = base::Md5::digest(text);
    std::array<uint8_t, 8> part{};
    std::copy(digest.begin() + 4, digest.begin() + 12, part.begin());
    return part;
}

}  // namespace

std::string VZJHDeviceInfoUUID::createDeviceInfoUUID() {
    const base::DeviceInfo device = base::Device::current();

    // The cast drops the fraction: boot times 1700012345 and 1700019999 both give 170001, while
    // 1700020000 gives 170002. An unknown boot time gives an empty text, not "(null)".
    const std::string bootText = device.bootTime ? base::format("%ld", static_cast<long>(*device.bootTime / 10000)) : "";
    const std::string hardware = base::format("%@,%@,%d", device.hwModel, device.hwMachine, device.physicalMemory);
    const base::PathDates dates = base::pathDates("System/Library/CoreServices");
    const std::string datesText = dateText(dates.creation) + "," + dateText(dates.modification);
    const std::optional<uint64_t> size = base::fileSystemSize(base::AppData::documents().string());
    const std::string storage = size ? std::to_string(*size) : kMissing;
    // Sorting the two sides keeps the result the same when the device is turned and width and
    // height change places.
    const double shorter = std::min(device.screenWidth, device.screenHeight);
    const double longer = std::max(device.screenWidth, device.screenHeight);

    const std::string textA = base::format("%f,%@,%@,%@", shorter, device.systemVersion, bootText, device.deviceName);
    const std::string textB = base::format("%f,%@,%@,%@", longer, hardware, datesText, storage);

    const std::array<uint8_t, 8> partB = middleOfDigest(textB);
    const std::array<uint8_t, 8> partA = middleOfDigest(textA);
    std::array<uint8_t, 16> bytes{};
    // The hardware half comes first, so a new device name or restart changes only the last two
    // groups.
    std::copy(partB.begin(), partB.end(), bytes.begin());
    std::copy(partA.begin(), partA.end(), bytes.begin() + 8);

    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // Dashes go before bytes 4, 6, 8 and 10: 32 digits and 4 dashes make 36 characters.
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += base::format("%02X", bytes[i]);
    }
    return out;
}
