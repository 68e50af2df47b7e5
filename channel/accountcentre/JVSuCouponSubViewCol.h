#pragma once

#include <memory>

#include "platform/base/Value.h"
#include "platform/ui/CollectionViewCell.h"

namespace ui {
class Label;
}

// A sub-account of the voucher sub-account chooser: its nickname in a bordered box
// and its claim status ("未领" plain, anything else marked). Nib
// "JVSuCouponSubViewCol".
class JVSuCouponSubViewCol : public ui::CollectionViewCell {
public:
    static constexpr char kReuseIdentifier[] = "JVSuCouponSubViewCol";
    static constexpr char kUnclaimed[] = "未领";

    using ui::CollectionViewCell::CollectionViewCell;

    // The nib's look of the two labels.
    void awakeFromNib();
    // The row: "nickname" and "status" of the reply.
    void setDic(const base::Value& value);
    void setSelected(bool selected) override;

    std::shared_ptr<ui::Label> subL;
    std::shared_ptr<ui::Label> statusL;
    base::Value dic;
};
