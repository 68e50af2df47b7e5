#pragma once

#include <memory>
#include <string>

#include "props/screens/PropsTierCell.h"

namespace ui {
class Label;
}

// The stand-in of a tier cell until its own class registers: shows the menu id of
// the model and the title of the tier it was bound with ("#4  白银赞助").
class PropsPlaceholderTierCell : public PropsTierCell {
public:
    explicit PropsPlaceholderTierCell(Style style = Style::Default, std::string reuseIdentifier = {});

    void bindViewWithPropsModel(const std::shared_ptr<const PropsPageHeader>& model, long index) override;

    // The text shown: "#" and the menu id, then the tier's title when it has one.
    std::string text() const;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> label_;
};
