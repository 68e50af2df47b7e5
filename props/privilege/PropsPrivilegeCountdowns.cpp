/*
 * Runs a countdown for each waiting tier and mirrors one of them in a label. run registers
 * callbacks with the shared VZJHCountdown, tick stores the latest text under the tier's key, and
 * finish drops it and asks the page to reload. show merely changes which key the label follows, so
 * choosing a tier restarts nothing. refreshLabel alone decides whether the label is visible.
 */
#include "props/privilege/PropsPrivilegeCountdowns.h"

#include "platform/base/Value.h"
#include "platform/ui/Label.h"
#include "props/core/VZJHCountdown.h"
#include "props/privilege/PropsPrivilegeRules.h"
#include "props/screens/PropsEventType.h"
#include "props/screens/PropsPageCell.h"

std::shared_ptr<PropsPrivilegeCountdowns> PropsPrivilegeCountdowns::make(const std::shared_ptr<PropsPageCell>& page,
                                                                         std::shared_ptr<ui::Label> countLabel) {
    return std::shared_ptr<PropsPrivilegeCountdowns>(new PropsPrivilegeCountdowns(page, std::move(countLabel)));
}

PropsPrivilegeCountdowns::PropsPrivilegeCountdowns(const std::shared_ptr<PropsPageCell>& page,
                                                   std::shared_ptr<ui::Label> countLabel)
    : page_(page), countLabel_(std::move(countLabel)) {}

std::string PropsPrivilegeCountdowns::countdownKey(const std::string& menuId, const List& tier) {
    // Menu "4" with title "A" and ID "7" gives "4-A7"; a missing title or ID is written as
    // "(null)". Tiers with the same title and ID share a key.
    return menuId + "-" + tier.title.value_or("(null)") + tier.ID.value_or("(null)");
}

void PropsPrivilegeCountdowns::run(const std::string& menuId, const VZJHPropsModel& model) {
    VZJHCountdown& countdown = VZJHCountdown::shareInstance();
    for (const List& tier : PropsPrivilegeRules::tiers(&model)) {
        if (!counts(tier)) continue;
        const std::string key = countdownKey(menuId, tier);
        if (countdown.timerDictionary().count(key) != 0) continue;
        // A countdown that was cancelled may have left its last text here. Without the erase the
        // label would show that old time until the first new tick.
        texts_.erase(key);
        // The callbacks are handed to a shared object, so they hold this one weakly and do nothing
        // once it is gone.
        auto weak = weak_from_this();
        countdown.time(
            static_cast<double>(tier.refresh_time),
            [weak, key](double remaining) {
                if (auto self = weak.lock()) self->tick(key, remaining);
            },
            [weak, menuId](const std::string& key) {
                if (auto self = weak.lock()) self->finish(key, menuId);
            },
            key);
    }
}

void PropsPrivilegeCountdowns::show(const std::string& menuId, const List* tier) {
    // The empty key stands for no countdown. It cannot clash with a real key, since those contain
    // at least the "-".
    shownKey_ = tier && counts(*tier) ? countdownKey(menuId, *tier) : "";
    refreshLabel();
}

void PropsPrivilegeCountdowns::tick(const std::string& key, double remaining) {
    texts_[key] = PropsPrivilegeRules::countdownText(VZJHCountdown::wholeSeconds(remaining));
    // Ticks of the other tiers just store their text, so show can display their time at once when
    // one is chosen.
    if (key == shownKey_) refreshLabel();
}

void PropsPrivilegeCountdowns::finish(const std::string& key, const std::string& menuId) {
    // Erasing before the refresh hides the label even if the timer's entry is still in the
    // dictionary at this point.
    texts_.erase(key);
    if (key == shownKey_) refreshLabel();
    auto page = page_.lock();
    if (page && page->eventHandlerBlock()) {
        page->eventHandlerBlock()(PropsEventReload, base::Value{{"menu_id", menuId}});
    }
}

void PropsPrivilegeCountdowns::refreshLabel() {
    // Both tests are needed: a new timer has no text before its first tick, and a cancelled one
    // may still have a text but no timer.
    const bool running = !shownKey_.empty() && VZJHCountdown::shareInstance().timerDictionary().count(shownKey_) != 0;
    const auto text = texts_.find(shownKey_);
    const bool visible = running && text != texts_.end();
    countLabel_->setHidden(!visible);
    if (visible) countLabel_->setText(text->second);
}
