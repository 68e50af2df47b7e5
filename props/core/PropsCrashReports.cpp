/*
 * Turns a caught misuse into a signed form, appends it to a JSON file and posts the stored forms
 * that are not already on their way. report writes the store first and then calls sendPending,
 * whose replies arrive later and take accepted entries out of the file. The file is read afresh at
 * each step, so it is the one record of what is pending; sending_ holds just the ids in flight and
 * is not kept between runs.
 */
#include "props/core/PropsCrashReports.h"

#include "platform/base/AppData.h"
#include "platform/base/Device.h"
#include "platform/base/Files.h"
#include "platform/base/Format.h"
#include "platform/base/Registry.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "props/core/PropsSignedRequest.h"
#include "props/core/VZJHDataFormat.h"
#include "props/core/VZJHNetworkManager.h"

namespace {

// A short text of the device's state at the catch.
std::string hardwareInformation() {
    const base::DeviceInfo device = base::Device::current();
    return base::format("model=%@; memory=%d MB; screen=%gx%g@%g; orientation=%d", device.hwModel,
                        device.physicalMemory / (1024 * 1024), device.screenWidth, device.screenHeight,
                        device.screenScale, device.statusBarOrientation);
}

}  // namespace

PropsCrashReports& PropsCrashReports::shared() {
    return base::Registry::instance<PropsCrashReports>(
        [] { return std::shared_ptr<PropsCrashReports>(new PropsCrashReports()); });
}

// Version, time, channel and game id are each read once and used in both the fields and the sign,
// so the two agree; a second reading of the clock could give another second. The order inside the
// sign is fixed, and a kind of 3 gives crashType "203".
base::Value PropsCrashReports::reportForm(const std::string& message, long kind, const VZJSuperRoleModel& role) {
    const std::string osVersion = VZJHDataFormat::getDeviceSystemVersion();
    const std::string time = VZJHDataFormat::getNowTimeTimestamp();
    const std::string channelId = role.platform_id.value_or("");
    const std::string gameId = VZJHDataFormat::VZJHGetGameID();
    return {{"osType", "2"},
            {"osVersion", osVersion},
            {"cpu", VZJHDataFormat::deviceCPUType()},
            {"deviceName", VZJHDataFormat::getCurrentDeviceModel()},
            {"time", time},
            {"channelId", channelId},
            {"gameId", gameId},
            {"crashLog", message},
            {"HardwareInformation", hardwareInformation()},
            {"crashType", base::format("%ld", kind + 200)},
            {"sign", VZJHDataFormat::VZJHMD5WithNSString("2" + gameId + channelId + time + osVersion +
                                                         PropsSignedRequest::signKey())}};
}

void PropsCrashReports::report(const std::string& message, long kind, const VZJSuperRoleModel& role) {
    if (VZJHDataFormat::VZJHGetGameID().empty() || VZJHDataFormat::isBlankString(role.platform_id)) return;
    // Uses stored and not load, because load turns an unreadable store into an empty list, and
    // saving that list plus one entry would replace the reports already there.
    std::optional<base::Value> entries = stored();
    if (!entries) {
        base::log("props crash reports: the store exists but cannot be read; the report is not stored");
        return;
    }
    // The id lets the reply find its entry again; it is kept beside the form and is not posted
    // with it.
    entries->push_back({{"id", base::Random::uuidString()}, {"form", reportForm(message, kind, role)}});
    save(*entries);
    sendPending();
}

void PropsCrashReports::sendPending() {
    for (const base::Value& entry : load()) {
        const std::string id = base::describeKey(entry, "id");
        // insert gives false for an id already in flight, so a second call before the reply does
        // not post the same report twice.
        if (!sending_.insert(id).second) continue;
        // The reply comes on the loader's queue, which runs on the main thread too.
        auto done = [weak = weak_from_this(), id](bool accepted) {
            auto self = weak.lock();
            if (!self) return;
            // Cleared whatever the outcome, so a refused or failed report can go out at the next
            // sendPending.
            self->sending_.erase(id);
            if (!accepted) return;
            // Read again because reports may have been added or removed while this one was out;
            // saving the list as it was before the request would undo that.
            const std::optional<base::Value> entries = self->stored();
            if (!entries) return;
            base::Value kept = base::Value::array();
            for (const base::Value& entry : *entries) {
                if (base::describeKey(entry, "id") != id) kept.push_back(entry);
            }
            self->save(kept);
        };
        VZJHNetworkManager::PostWithURL(
            PropsSignedRequest::url("/crash/index"), base::Json::object(entry, "form"),
            [done](const std::optional<base::Value>& reply) {
                done(PropsSignedRequest::isAccepted(reply.value_or(base::Value())));
            },
            [done](const std::optional<std::string>&) { done(false); });
    }
}

std::vector<base::Value> PropsCrashReports::pending() const {
    std::vector<base::Value> forms;
    for (const base::Value& entry : load()) forms.push_back(base::Json::object(entry, "form"));
    return forms;
}

std::filesystem::path PropsCrashReports::storePath() { return base::AppData::library() / kStoreFile; }

base::Value PropsCrashReports::load() const { return stored().value_or(base::Value::array()); }

std::optional<base::Value> PropsCrashReports::stored() const {
    const base::Files::ReadResult read = base::Files::read(storePath());
    // A missing file counts as an empty list that may be written; an unreadable one gives no
    // value, which tells callers not to write.
    if (read.status == base::Files::ReadStatus::Unreadable) return std::nullopt;
    base::Value kept = base::Value::array();
    if (read.status == base::Files::ReadStatus::Missing) return kept;
    const std::optional<base::Value> entries = base::Json::parse(read.bytes);
    if (!entries || !entries->is_array()) {
        // Kept for inspection rather than overwritten by the next report.
        base::Files::moveAside(storePath(), ".damaged");
        base::log("props crash reports: the store could not be read; kept as .damaged, starting empty");
        return kept;
    }
    // Entries without a non-empty form are skipped here, and so leave the file at the next save.
    for (const base::Value& entry : *entries) {
        if (entry.is_object() && base::Json::object(entry, "form").size() > 0) kept.push_back(entry);
    }
    return kept;
}

void PropsCrashReports::save(const base::Value& entries) const {
    base::Files::createDirectories(storePath().parent_path());
    if (!base::Files::writeAtomically(storePath(), base::Json::writeCompact(entries))) {
        base::log("props crash reports could not be stored");
    }
}
