#pragma once

#include <memory>
#include <string>

#include "platform/ui/TableViewCell.h"
#include "props/mall/VZSponsorItemsView.h"

// A row of the portrait sponsor list: one portrait sponsor card on a clear row
// without selection. Rows are reused: bindWithModel shows another entry.
class VZPorSponsorItemsCell : public ui::TableViewCell {
public:
    static constexpr char kReuseIdentifier[] = "VZPorSponsorItemsCell";

    explicit VZPorSponsorItemsCell(Style style = Style::Default, std::string reuseIdentifier = kReuseIdentifier);

    void bindWithModel(const RPList& entry) { card_->setModel(entry); }
    const std::shared_ptr<VZSponsorItemsView>& card() const { return card_; }

private:
    std::shared_ptr<VZSponsorItemsView> card_;
};
