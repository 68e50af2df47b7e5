#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "sdkkit/VZJSuperRoleModel.h"

// The props SDK's crash reports: each misuse the crash guard caught, once a role has
// been reported, becomes a signed report to the game-service server's
// "/crash/index". A report is stored (in the app's Library folder) before it is sent
// and removed only when the server accepted it, so a report made offline or refused
// goes out again with the next one (and when a role is reported). A store that is
// there but cannot be read is left alone: no report is stored over it. One instance
// for the process, used on the main thread.
class PropsCrashReports : public std::enable_shared_from_this<PropsCrashReports> {
public:
    static constexpr char kStoreFile[] = "PropsCrashReports.json";

    static PropsCrashReports& shared();

    // The report of one catch: the guard's message text and the kind's number.
    // Nothing when the configuration has no game id or the role no platform_id;
    // otherwise the report is stored and every stored report is sent.
    void report(const std::string& message, long kind, const VZJSuperRoleModel& role);
    // Sends every stored report that is not on its way already.
    void sendPending();
    // The stored reports' forms, oldest first.
    std::vector<base::Value> pending() const;

    // The eleven fields of a report: osType "2", osVersion, cpu, deviceName, time
    // (whole seconds), channelId (the role's platform_id), gameId, crashLog,
    // HardwareInformation, crashType (the kind + 200) and sign, the MD5 of "2", the
    // game id, channelId, time, osVersion and the props sign key; no random.
    static base::Value reportForm(const std::string& message, long kind, const VZJSuperRoleModel& role);

private:
    PropsCrashReports() = default;
    static std::filesystem::path storePath();
    // The stored entries ({"id", "form"}), oldest first; empty when the store is
    // there but cannot be read.
    base::Value load() const;
    // The same, but no value when the store is there and cannot be read: it must
    // then not be written. A store that is not a list of entries is moved aside to
    // "<file>.damaged" and counts as empty.
    std::optional<base::Value> stored() const;
    void save(const base::Value& entries) const;

    std::set<std::string> sending_;  // ids of reports on their way
};
