#pragma once

#include "props/core/PropsEntry.h"

// The real side of PropsEntry, installed by VZPropsSDK at its set-up: the texts of
// that set-up, the host as VZPropsSDK's delegate, VZJHTool's scheduler and
// VZPropsSDK's count of logouts and its login's end. It keeps nothing itself, so it
// always answers with what the entry holds at the time.
class PropsEntryBinding final : public PropsEntry {
public:
    std::optional<std::string> devicesInfo() const override;
    std::optional<std::string> platformId() const override;
    void props_order(const std::string& orderJson) override;
    void popLogic() override;
    unsigned logouts() const override;
    void closeAtLogout(std::weak_ptr<const void> owner, std::function<void()> close) override;
};
