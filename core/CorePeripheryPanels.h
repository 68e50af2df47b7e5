#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/SuspendBallAgeDelegte.h"
#include "core/VZJHEnterGameView.h"
#include "platform/base/Value.h"

class VZJHFloatBallAge;

// The panels around the core's roads: the replacement menu images fetched at
// launch, the start-up notice, the sub-account chooser, and the age-rating badge
// from the login start until the role report, whose tap fetches the game's notice
// ("/notice/index") into the badge notice panel. Main queue only.
class CorePeripheryPanels : public SuspendBallAgeDelegte, public std::enable_shared_from_this<CorePeripheryPanels> {
public:
    using EnterBlock = VZJHEnterGameView::EnterBlock;

    static constexpr char kNoticePath[] = "/notice/index?game_id=%@&platform_id=%@";
    // How long a tap keeps the badge disabled at most while its notice loads.
    static constexpr double kBadgeReenableSeconds = 2;

    // Fetches the replacement images of the props SDK's screens.
    void updateSourceImages();
    // The start-up notice for the "/init" reply that carries it.
    void showInitNotice(const base::Value& reply);
    // The sub-account chooser of the platform; entering hands the row's token and
    // platform user id to handBack.
    void openEnterView(const std::string& platformId, EnterBlock handBack);
    // Puts the badge at its configured place unless one is shown already or the
    // configuration gives no place; its notice is asked for with platformId.
    void setAgeButton(const std::string& platformId);
    // Takes the badge away; the next login start makes a new one.
    void removeAgeButton();
    // The badge on screen, or nullptr.
    const std::shared_ptr<VZJHFloatBallAge>& ageBtn() const { return ageBtn_; }

    // The badge's tap: ageBtnClick.
    void suspendBallAgeDidSelect() override;
    // Fetches the game's notice and shows it; the badge stays disabled until the
    // reply, at most 2 s.
    void ageBtnClick();

private:
    std::shared_ptr<VZJHFloatBallAge> ageBtn_;
    std::string platformId_;
};
