#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/View.h"
#include "props/core/BTRules.h"
#include "props/mall/MallClaim.h"
#include "sdkkit/VZJSuperRoleModel.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class VZEventHandleViewModel;

// One rule of the online-time turntable: the draws it grants ("在线%@分钟：抽奖%ld次"
// after minutes online, "立即获得：抽奖%ld次" at once) and its claim button, usable
// while the rule is open and not yet claimed. A claim ("/getprop/bugsnum") takes no
// second tap until it answers; whatever its outcome it asks the page to reload
// (event 1, "15"), and a failure says why (MallClaim). Laid out for the status-bar
// orientation at its creation. Main queue only.
class VZBugDescView : public ui::View {
public:
    using EventHandlerBlock = std::function<void(long code, const std::any& datum)>;

    VZBugDescView();

    void setUserInfo(const VZJSuperRoleModel& role) { userInfo_ = role; }
    void setRule(const BTRules& rule);
    const std::optional<BTRules>& rule() const { return rule_; }
    void setEventHandlerBlock(EventHandlerBlock block) { eventHandlerBlock_ = std::move(block); }
    void getBtnClick();

    const std::shared_ptr<ui::Label>& desc() const { return desc_; }
    const std::shared_ptr<ui::Button>& getBtn() const { return getBtn_; }
    const std::shared_ptr<VZEventHandleViewModel>& handleModel();

private:
    std::optional<BTRules> rule_;
    VZJSuperRoleModel userInfo_;
    EventHandlerBlock eventHandlerBlock_;
    MallClaim claim_;
    std::shared_ptr<ui::Label> desc_;
    std::shared_ptr<ui::Button> getBtn_;
    std::shared_ptr<VZEventHandleViewModel> handleModel_;
};
