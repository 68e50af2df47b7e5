#pragma once

#include <functional>
#include <memory>

#include "platform/base/Value.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class JVGiftClaim;

// A row of the gift-pack list. A pack the player holds ("status" true) shows its
// code and contents and copies the code; one not yet claimed shows its summary and
// validity and claims it (through the list's claim, one at a time). Nib
// "JVGiftCell".
class JVGiftCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVGiftCell";
    static constexpr char kCopied[] = "复制成功";
    static constexpr double kCopiedToastDelay = 0.1;
    static constexpr int kLineTag = 1;  // the line under the row

    JVGiftCell() : ui::TableViewCell(Style::Default, kReuseIdentifier) {}

    // The pack: "id", "name", "status", "code", "card_context", "excerpt", "end_time".
    void setDic(const base::Value& value);
    bool isClaimed() const;
    // Action of btn: copies the code of a held pack ("复制成功" a tenth of a second
    // later, over the top window), or claims the pack: the reply's message shows over
    // the top window, and a reply whose "a" is not 0 runs doRefrsh.
    void doBtnClick();
    void layoutSubviews() override;

    // Outlets.
    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::Label> showL;
    std::shared_ptr<ui::Label> timeL;
    std::shared_ptr<ui::Button> btn;
    base::Value dic;
    // Run after a claim the server took; set by the list each time the row is filled.
    std::function<void()> doRefrsh;
    // The list's claim, shared by its rows.
    std::shared_ptr<JVGiftClaim> claim;
};
