#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"
#include "props/core/OTMenu_InfoList.h"

namespace ui {
class Button;
class Label;
}  // namespace ui
class VZJHPropsButton;

// What both online-time rows share (78 design points high): the caption
// "累计在线\n<minutes>分钟", up to five reward slots under the page's columns and
// the one-key claim button. Slot k shows the item of the k-th rule that has one,
// with the claimed mask when that rule's is_get is not 0. The button is active
// exactly when some rule with an item is open and not claimed; a row without rules
// shows no slots and an inactive button. The button raises event 3 with
// {"good_id": tid}; the page claims. Main queue only.
class OnlineWelfareRow : public ui::TableViewCell {
public:
    using EventHandlerBlock = std::function<void(long code, const std::any& datum)>;

    static constexpr size_t kSlots = 5;
    static constexpr double kRowHeight = 78;  // design points

    void binData(const OTMenu_InfoList& row);
    void setEventHandlerBlock(EventHandlerBlock block) { eventHandlerBlock_ = std::move(block); }

    const std::optional<OTMenu_InfoList>& listmodel() const { return listmodel_; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ui::Button>& getBtn() const { return getBtn_; }
    const std::vector<std::shared_ptr<VZJHPropsButton>>& listArray() const { return listArray_; }
    const std::vector<std::shared_ptr<ui::View>>& marginArray() const { return marginArray_; }

    void getBtnClick();

protected:
    // Frames in design points of the orientation.
    struct Look {
        bool landscape;
        ui::Rect contentBg;
        double titleWidth;
        double columnX;  // where the first column starts
        double columnWidth;
        ui::Rect firstItem;  // slot 0; the others follow a column apart
        ui::Rect getBtn;
        const char* title;
        const char* normalImage;
        const char* disabledImage;
        ui::Color disabledTitle;
    };

    OnlineWelfareRow(Style style, std::string reuseIdentifier, const Look& look);

private:
    void setupCell() override;
    void drawIt();
    void setActive(bool active);
    double s(double v) const;
    ui::Rect s(const ui::Rect& r) const;

    Look look_;
    std::optional<OTMenu_InfoList> listmodel_;
    EventHandlerBlock eventHandlerBlock_;
    std::shared_ptr<ui::View> contentBg_;
    std::shared_ptr<ui::View> titleBg_;
    std::shared_ptr<ui::Label> titleLabel_;
    std::shared_ptr<ui::Button> getBtn_;
    std::vector<std::shared_ptr<VZJHPropsButton>> listArray_;
    std::vector<std::shared_ptr<ui::View>> marginArray_;
};
