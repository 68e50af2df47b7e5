#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

namespace ui {
class Label;
}

// A row of the sub-account picker: the sub-account's nickname and, on the row used
// last, the mark "上次登录". Nib "JVSubViewCell".
class JVSubViewCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVSubViewCell";

    JVSubViewCell() : ui::TableViewCell(Style::Default, kReuseIdentifier) {}

    std::shared_ptr<ui::Label> nameL;
    std::shared_ptr<ui::Label> lastL;
};
