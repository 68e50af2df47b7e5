/*
 * Builds the reservation row in code and registers it, with the games list, under the names by
 * which the scene factory loads them. The row builder sets fonts, colours and view tags but no
 * positions, because the cell places its parts itself. install() has to run before a games list
 * shows its first row, since the list makes its cells through the factory.
 */
#include "channel/accountcentre/JVSuOrderNibs.h"

#include "channel/accountcentre/JVSuOrderCell.h"
#include "channel/accountcentre/JVSuOrderVC.h"
#include "channel/base/JVNibKit.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"

namespace {

const ui::Color kText = ui::Color::fromHex("#333333");
const ui::Color kGrey = ui::Color::fromHex("#999999");
const ui::Color kPurple = ui::Color::fromHex("#6137E7");

// A label the cell places and fills when it shows a row.
std::shared_ptr<ui::Label> label(ui::View& parent, const ui::Font& font, ui::Color color) {
    return JVNibKit::label(parent, {}, "", font, color, ui::TextAlignment::Natural);
}

}  // namespace

void JVSuOrderNibs::install() {
    // Inside this class the plain name JVSuOrderCell means the static builder, so the lambda calls
    // that. The cell class needs the leading "::".
    ui::SceneFactory::registerNib("JVSuOrderCell", [] { return JVSuOrderCell(); });
    ui::SceneFactory::registerScene("JVSuTabBarVC", "JVSuOrderVC", [] { return std::make_shared<::JVSuOrderVC>(); });
}

std::shared_ptr<::JVSuOrderCell> JVSuOrderNibs::JVSuOrderCell() {
    auto cell = std::make_shared<::JVSuOrderCell>();
    // A starting size only; the cell's layout works from the width it has when it is shown.
    cell->setFrame({0, 0, 375, ::JVSuOrderVC::kRowHeight});
    cell->setBackgroundColor(ui::Color::white());
    ui::View& content = *cell->contentView();
    cell->iconView = std::make_shared<ui::ImageView>();
    cell->iconView->setContentMode(ui::ContentMode::ScaleAspectFill);
    cell->iconView->layer().cornerRadius = 12;
    // An icon scaled to fill can overflow its frame; clipping cuts it to the frame and its rounded
    // corners.
    cell->iconView->setClipsToBounds(true);
    content.addSubview(cell->iconView);
    cell->nameL = label(content, ui::Font::systemFont(16, ui::FontWeight::Medium), kText);
    cell->showL = label(content, ui::Font::systemFont(12), kGrey);
    for (int i = 0; i < ::JVSuOrderCell::kTagLabels; ++i) {
        auto tag = label(content, ui::Font::systemFont(11), kPurple);
        // The cell has no members for these labels and finds them by the tags 10 to 12, so both
        // sides must use the same constants.
        tag->setTag(::JVSuOrderCell::kFirstTagLabel + i);
        tag->setBackgroundColor(ui::Color::fromHex("#F0ECFD"));
        tag->layer().cornerRadius = 3;
        tag->setClipsToBounds(true);
    }
    cell->tagL = label(content, ui::Font::systemFont(11, ui::FontWeight::Medium), ui::Color::white());
    cell->tagL->setBackgroundColor(ui::Color::fromHex("#FF6A3C"));
    // Stays hidden until setModel gets a game with a discount.
    cell->tagL->setHidden(true);
    auto line = std::make_shared<ui::View>();
    line->setBackgroundColor(ui::Color::fromHex("#F0F0F0"));
    line->setTag(::JVSuOrderCell::kLineTag);
    content.addSubview(line);
    return cell;
}
