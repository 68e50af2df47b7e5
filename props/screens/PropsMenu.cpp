/*
 * Keeps a menu's entries and selection in step with its list and its red dots. A bind stores the
 * entries, queues the selection on the main queue and asks for the red list; the queued step
 * reloads, selects and reports to the container. Replies about red dots are matched by a running
 * number.
 */
#include "props/screens/PropsMenu.h"

#include "platform/base/Dispatch.h"

const std::shared_ptr<VZJHPropsGiftsViewModel>& PropsMenu::viewModel() {
    if (!viewModel_) viewModel_ = std::make_shared<VZJHPropsGiftsViewModel>();
    return viewModel_;
}

bool PropsMenu::showsRedDot(const std::vector<VZRedlistItem>& list, const std::optional<std::string>& menuId) {
    bool shown = false;
    for (const VZRedlistItem& red : list) {
        // The presence check matters: two empty optionals compare equal, so an entry without an id
        // would otherwise mark a menu without one.
        if (red.menu_id && red.menu_id == menuId) shown = red.red_status != 0;
    }
    return shown;
}

void PropsMenu::bindMeniWithArray(Menus menus, long index) {
    bindAndSchedule(std::move(menus), index, [](PropsMenu& menu, const Menus& bound, long row) {
        menu.handOn(bound[static_cast<size_t>(row)], row);
        menu.setSelectedRow(row);
    });
}

void PropsMenu::bindAndSchedule(Menus menus, long index, AfterSelection after) {
    menuArray_ = menus;
    if (!menus.empty()) {
        // With three entries, both 5 and -1 become 0.
        const long row = index >= 0 && index < static_cast<long>(menus.size()) ? index : 0;
        base::Dispatch::main().async([weak = weakMenu(), menus = std::move(menus), row, after = std::move(after)] {
            auto self = weak.lock();
            if (!self) return;
            self->reloadRows();
            self->selectRowQuietly(row);
            after(*self, menus, row);
        });
    }
    refreshRedList();
}

void PropsMenu::refreshRedList() {
    // Each fetch takes the next number. If fetches 1 and 2 are out, the reply to 1 finds the count
    // at 2 and is dropped.
    viewModel()->getBootRedlistStatusWithInfoModel(
        userInfo_,
        [weak = weakMenu(), asked = ++redListsAsked_](const std::optional<std::vector<VZRedlistItem>>& list) {
            auto self = weak.lock();
            // A list asked for before the latest one is older than what that brings.
            if (!self || self->redListsAsked_ != asked) return;
            self->listArray_ = list.value_or(std::vector<VZRedlistItem>{});
            self->reloadRows();
            // The selected row may date from a longer list, so it is selected again only if an
            // entry still stands there.
            if (self->selectedIndexPath_ && self->entryAt(self->selectedIndexPath_->row)) {
                self->selectRowQuietly(self->selectedIndexPath_->row);
            }
        },
        nullptr);
}

std::shared_ptr<VZJHMenuItem> PropsMenu::entryAt(long row) const {
    return row >= 0 && row < static_cast<long>(menuArray_.size()) ? menuArray_[static_cast<size_t>(row)] : nullptr;
}

void PropsMenu::handOn(const std::shared_ptr<VZJHMenuItem>& item, long row) const {
    if (cellMenuSelectedBlock_) cellMenuSelectedBlock_(item, row);
}
