#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/View.h"
#include "props/core/VZJHMenuItem.h"
#include "sdkkit/VZJSuperRoleModel.h"

// A props screen container as the props SDK's entry drives it: the gift-pack screen
// (type "1"), the mall ("2") and the discount screen ("3"), each in a landscape and
// a portrait form. The entry makes one with make(), hands it the role, its menu list
// and its close block, and shows it on a menu entry; logout and the pop-up scheduler
// close it with dissmiss().
//
// Showing posts VZPropsSDK::kOpenPropsNotification with {"isopen": "1"}; every close
// runs the close block (code 0 where the block takes one, 1 when a page asked for
// the recharge page), cancels the countdowns of the pages (every key but the
// pop-up scheduler's, VZJHCountdown::isSchedulerKey), then on the main queue posts the same notification with
// {"isopen": "0"} and takes cover and screen off, and with them whatever its pages
// put on a window outside the screen (their pop-ups, the pop-ups' covers and close
// buttons). The six containers share their logic in PropsMenuScreen. Main queue
// only.
class PropsScreenContainer : public ui::View {
public:
    using PropsCloseBlock = std::function<void(int code)>;
    using CloseBlock = std::function<void()>;

    // The container of the type for the orientation.
    static std::shared_ptr<PropsScreenContainer> make(const std::string& type, bool landscape);
    // The containers among the subviews of the main window and of its root
    // controller's view.
    static std::vector<std::shared_ptr<PropsScreenContainer>> openContainers();
    // The open container in front (the last of openContainers()); nullptr when none
    // is open.
    static std::shared_ptr<PropsScreenContainer> front();

    PropsScreenContainer(std::string type, bool landscape) : type_(std::move(type)), landscape_(landscape) {}

    const std::string& type() const { return type_; }
    bool isLandscape() const { return landscape_; }

    virtual void setUserInfo(const VZJSuperRoleModel& role) = 0;
    // The menu list of the gift and discount screens, and of the mall.
    virtual void setMenuGiftsInfo(std::vector<VZJHMenuItem> menus) = 0;
    virtual void setMenuHallInfo(std::vector<VZJHMenuItem> menus) = 0;
    // Gift and discount screens: 0 on an ordinary close, 1 when a page's recharge
    // button asked for the recharge page.
    virtual void setPropsCloseBlock(PropsCloseBlock block) = 0;
    // The mall.
    virtual void setCloseBlock(CloseBlock block) = 0;
    // Shows the screen on menu entry [index], opening its sub-page [subIndex] (gift
    // screens; for menu 9: 0 day welfare, 1 questionnaire).
    virtual void showWithIndex(size_t index, size_t subIndex = 0) = 0;
    virtual void dissmiss() = 0;

    // Adds view to window, in front of what is there, as a part of this screen that
    // lies outside it (a page's pop-up on the key window): it leaves with the screen.
    void putOnWindow(ui::View& window, const std::shared_ptr<ui::View>& view);
    // putOnWindow of screen; when there is no screen (none was open, or it has
    // closed) a subview of window in front that the login's end takes off
    // (PropsEntry::closeAtLogout).
    static void putOnWindowOf(const std::shared_ptr<PropsScreenContainer>& screen, ui::View& window,
                              const std::shared_ptr<ui::View>& view);

protected:
    // Takes every view put on a window for this screen off its window.
    void removeViewsOnWindows();

private:
    std::string type_;
    bool landscape_;
    std::vector<std::weak_ptr<ui::View>> viewsOnWindows_;
};
