#pragma once

#include <memory>

#include "platform/base/Value.h"
#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
}

// A row of a wallet ledger: the time, the remark and the amount signed by the tab
// ("+" incoming, "-" outgoing) unless the reply signed it. Nib "JVSuBillCell".
class JVSuBillCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVSuBillCell";
    static constexpr int kLineTag = 1;  // the line under the row

    JVSuBillCell() : ui::TableViewCell(Style::Default, kReuseIdentifier) {}

    // The row: "time" and "remark" of the reply.
    void setDic(const base::Value& value);
    // Whether the row belongs to the incoming tab; signs "money" with the tab's
    // sign when it carries none of its own.
    void setIsGet(bool value);
    void layoutSubviews() override;

    std::shared_ptr<ui::Label> timeL;
    std::shared_ptr<ui::Label> numL;
    std::shared_ptr<ui::Label> extL;
    base::Value dic;
    bool isGet = false;
};
