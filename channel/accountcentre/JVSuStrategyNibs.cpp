/*
 * Registers the makers of the strategy tab's row and root screen, and builds the row in code.
 * install creates neither object, so it must run before the factory is asked for either name. The
 * row maker nests a picture and two labels in a white card and the card in the content view,
 * filling the cell's own members as it goes. Only the cell itself gets a frame here.
 */
#include "channel/accountcentre/JVSuStrategyNibs.h"

#include "channel/accountcentre/JVStrategyCell.h"
#include "channel/accountcentre/JVStrategyVC.h"
#include "channel/accountcentre/JVSuStrategyVC.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"

void JVSuStrategyNibs::install() {
    ui::SceneFactory::registerNib("JVStrategyCell", [] { return JVStrategyCell(); });
    ui::SceneFactory::registerScene("JVSuTabBarVC", "JVSuStrategyVC", [] { return std::make_shared<::JVSuStrategyVC>(); });
}

std::shared_ptr<::JVStrategyCell> JVSuStrategyNibs::JVStrategyCell() {
    // The leading :: is needed: inside this class the plain name JVStrategyCell means this
    // function, not the cell type.
    auto cell = std::make_shared<::JVStrategyCell>();
    cell->setFrame({0, 0, 375, ::JVStrategyVC::kRowHeight});
    cell->setBackgroundColor(ui::Color::clear());
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    ui::View& content = *cell->contentView();
    cell->bgView = std::make_shared<ui::View>();
    cell->bgView->setBackgroundColor(ui::Color::white());
    content.addSubview(cell->bgView);
    // The picture keeps the card's rounded top; a light block stands for it while
    // it loads.
    cell->picView = std::make_shared<ui::ImageView>();
    cell->picView->setContentMode(ui::ContentMode::ScaleAspectFill);
    cell->picView->setBackgroundColor(ui::Color::fromHex("#ECE8FB"));
    // The radii of 10 apply to the two top corners only; the bottom edge of the picture stays
    // square.
    cell->picView->layer().maskedCorners = ui::kCornerTopLeft | ui::kCornerTopRight;
    cell->picView->layer().maskCornerRadii = {10, 10};
    cell->bgView->addSubview(cell->picView);
    cell->nameL = std::make_shared<ui::Label>();
    cell->nameL->setFont(ui::Font::systemFont(16, ui::FontWeight::Medium));
    cell->nameL->setTextColor(ui::Color::fromHex("#333333"));
    cell->bgView->addSubview(cell->nameL);
    cell->timeL = std::make_shared<ui::Label>();
    cell->timeL->setFont(ui::Font::systemFont(12));
    cell->timeL->setTextColor(ui::Color::fromHex("#999999"));
    cell->bgView->addSubview(cell->timeL);
    return cell;
}
