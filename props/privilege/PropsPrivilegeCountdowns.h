#pragma once

#include <map>
#include <memory>
#include <string>

#include "props/core/List.h"
#include "props/core/VZJHPropsModel.h"

namespace ui {
class Label;
}
class PropsPageCell;

// The sponsor tiers' countdowns of a privilege page (menu 4) and its countdown label.
// Every tier that is closed (is_open 0), not claimed (is_get 0) and has refresh_time
// left counts down under "<menu id>-<title><ID>" in VZJHCountdown; a countdown that
// is already running goes on (choosing another tier shows the time really left), and
// the screen cancels the menu's keys before fresh data comes. The label shows the
// ticks of the tier the page shows, and only while that tier counts down; a finished
// countdown, of any tier, sends the reload event {"menu_id": menu id}. Nothing else
// is cancelled here. Ticks and finishes hold the page weakly. Main queue only.
class PropsPrivilegeCountdowns : public std::enable_shared_from_this<PropsPrivilegeCountdowns> {
public:
    static std::shared_ptr<PropsPrivilegeCountdowns> make(const std::shared_ptr<PropsPageCell>& page,
                                                          std::shared_ptr<ui::Label> countLabel);

    // The countdown key of a tier of the menu.
    static std::string countdownKey(const std::string& menuId, const List& tier);
    static bool counts(const List& tier) { return tier.is_open == 0 && tier.is_get == 0 && tier.refresh_time > 0; }

    // Starts the countdown of every counting tier of the model that has none running.
    void run(const std::string& menuId, const VZJHPropsModel& model);
    // The tier whose countdown the label shows; nullptr hides the label.
    void show(const std::string& menuId, const List* tier);

private:
    PropsPrivilegeCountdowns(const std::shared_ptr<PropsPageCell>& page, std::shared_ptr<ui::Label> countLabel);
    void tick(const std::string& key, double remaining);
    void finish(const std::string& key, const std::string& menuId);
    void refreshLabel();

    std::weak_ptr<PropsPageCell> page_;
    std::shared_ptr<ui::Label> countLabel_;
    std::map<std::string, std::string> texts_;  // the last tick's text of each running key
    std::string shownKey_;
};
