#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/CorePeriphery.h"
#include "core/SuspendBallAgeDelegte.h"
#include "platform/base/Value.h"

class VZJHFloatBallAge;

// The real panels around the core's roads: the replacement menu images fetched at
// launch (VZJHUpdateImageManager), the start-up notice (VZJHInitNoticeView), the
// sub-account chooser (VZJHEnterGameView), and the age-rating badge
// (VZJHFloatBallAge) from the login start until the role report, whose tap fetches
// the game's notice ("/notice/index") into the badge notice panel (VZJHNoticeView).
// Main queue only.
class CorePeripheryPanels : public CorePeriphery,
                            public SuspendBallAgeDelegte,
                            public std::enable_shared_from_this<CorePeripheryPanels> {
public:
    static constexpr char kNoticePath[] = "/notice/index?game_id=%@&platform_id=%@";

    // The list of the configuration's game id and "1".
    void updateSourceImages() override;
    void showInitNotice(const base::Value& reply) override;
    void openEnterView(const std::string& platformId, EnterBlock handBack) override;
    // Puts the badge at its configured place unless one is shown already or the
    // configuration gives no place.
    void setAgeButton(const std::string& platformId) override;
    // Takes the badge away; the next login start makes a new one.
    void removeAgeButton() override;
    // The badge on screen, or nullptr.
    const std::shared_ptr<VZJHFloatBallAge>& ageBtn() const { return ageBtn_; }

    // The badge's tap: ageBtnClick.
    void suspendBallAgeDidSelect() override;
    // Fetches the game's notice and shows it; the badge stays disabled until the
    // request answers (within the client's timeout). A refusal shows the server's
    // message ("服务器错误" without one), a reply without a title or a text
    // "服务器错误", a failed request the client's text.
    void ageBtnClick();

private:
    std::shared_ptr<VZJHFloatBallAge> ageBtn_;
    std::string platformId_;
};
