#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "props/screens/PropsScreenContainer.h"

namespace ui {
class Button;
class Label;
}  // namespace ui

// The stand-in of every props screen container until the screens and their pages
// exist: a white panel of the design aspect ratio, centred over a dark blurred
// cover, with the screen's name, its menu list as text (the entry it was opened on
// marked) and a close button "关闭". It opens, closes and notifies as the real
// containers do; the mall and the discount screen run the pop-up queue 1 s after
// they close.
class PropsPlaceholderContainer final : public PropsScreenContainer {
public:
    static constexpr char kCloseTitle[] = "关闭";

    PropsPlaceholderContainer(std::string type, bool landscape);

    void setUserInfo(const VZJSuperRoleModel& role) override { role_ = role; }
    void setMenuGiftsInfo(std::vector<VZJHMenuItem> menus) override { menus_ = std::move(menus); }
    void setMenuHallInfo(std::vector<VZJHMenuItem> menus) override { menus_ = std::move(menus); }
    void setPropsCloseBlock(PropsCloseBlock block) override { propsCloseBlock_ = std::move(block); }
    void setCloseBlock(CloseBlock block) override { closeBlock_ = std::move(block); }
    void showWithIndex(size_t index, size_t subIndex = 0) override;
    void dissmiss() override;

    const std::optional<VZJSuperRoleModel>& userInfo() const { return role_; }
    const std::vector<VZJHMenuItem>& menus() const { return menus_; }
    size_t index() const { return index_; }
    size_t subIndex() const { return subIndex_; }
    // The screen's name and one line per menu, the current one marked with "▶".
    std::string menuText() const;
    const std::shared_ptr<ui::Button>& closeBtn() const { return closeBtn_; }

private:
    std::string screenName() const;

    std::optional<VZJSuperRoleModel> role_;
    std::vector<VZJHMenuItem> menus_;
    PropsCloseBlock propsCloseBlock_;
    CloseBlock closeBlock_;
    size_t index_ = 0;
    size_t subIndex_ = 0;
    bool closed_ = false;
    std::shared_ptr<ui::Button> coverView_;
    std::shared_ptr<ui::Button> closeBtn_;
    std::shared_ptr<ui::Label> menuLabel_;
};
