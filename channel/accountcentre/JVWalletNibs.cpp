#include "channel/accountcentre/JVWalletNibs.h"

#include "channel/accountcentre/JVSuCouponSubView.h"
#include "channel/accountcentre/JVSuCouponSubViewCol.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneFactory.h"

namespace {

const ui::Color kBlue = ui::Color::fromHex("#4958A7");
const ui::Color kText = ui::Color::rgb(51, 51, 51);

std::shared_ptr<ui::Label> label(ui::View& parent, ui::Rect frame, const std::string& text, const ui::Font& font,
                                 ui::Color color, ui::TextAlignment alignment = ui::TextAlignment::Left) {
    auto made = std::make_shared<ui::Label>(frame);
    made->setText(text);
    made->setFont(font);
    made->setTextColor(color);
    made->setTextAlignment(alignment);
    parent.addSubview(made);
    return made;
}

// A button in parent whose taps run action on owner, held weakly.
template <typename Owner>
std::shared_ptr<ui::Button> button(ui::View& parent, ui::Rect frame, const std::string& title,
                                   const std::shared_ptr<Owner>& owner, void (Owner::*action)()) {
    auto made = std::make_shared<ui::Button>(frame);
    made->setTitle(title);
    std::weak_ptr<Owner> weak = owner;
    made->addTarget(
        [weak, action](ui::Control&) {
            if (auto self = weak.lock()) ((*self).*action)();
        },
        ui::kControlEventTouchUpInside);
    parent.addSubview(made);
    return made;
}

}  // namespace

void JVWalletNibs::install() {
    ui::SceneFactory::registerNib("JVSuCouponSubView", [] { return JVSuCouponSubView(); });
    ui::SceneFactory::registerNib("JVSuCouponSubViewCol", [] { return JVSuCouponSubViewCol(); });
}

std::shared_ptr<::JVSuCouponSubView> JVWalletNibs::JVSuCouponSubView() {
    auto view = std::make_shared<::JVSuCouponSubView>();
    view->setFrame({0, 0, 300, 250});
    view->setBackgroundColor(ui::Color::white());
    view->layer().cornerRadius = 10;
    view->setClipsToBounds(true);
    label(*view, {50, 0, 200, 46}, "选择领取小号", ui::Font::boldSystemFont(16), kText, ui::TextAlignment::Center);
    view->closeBtn = button(*view, {244, 7, 50, 32}, "关闭", view, &::JVSuCouponSubView::doClose);
    view->closeBtn->setTitleColor(ui::Color::rgb(153, 153, 153));
    view->closeBtn->titleLabel()->setFont(ui::Font::systemFont(13));
    view->collectionView = std::make_shared<ui::CollectionView>(ui::Rect{15, 50, 270, 130},
                                                                std::make_shared<ui::CollectionViewFlowLayout>());
    view->collectionView->setBackgroundColor(ui::Color::clear());
    view->addSubview(view->collectionView);
    view->getBtn = button(*view, {20, 194, 260, 40}, "领取", view, &::JVSuCouponSubView::doGet);
    view->getBtn->setBackgroundColor(kBlue);
    view->getBtn->setTitleColor(ui::Color::white());
    view->getBtn->titleLabel()->setFont(ui::Font::boldSystemFont(16));
    view->getBtn->layer().cornerRadius = 20;
    view->getBtn->setClipsToBounds(true);
    view->awakeFromNib();
    return view;
}

std::shared_ptr<::JVSuCouponSubViewCol> JVWalletNibs::JVSuCouponSubViewCol() {
    auto cell = std::make_shared<::JVSuCouponSubViewCol>(ui::Rect{0, 0, 125, 50});
    cell->subL = label(*cell->contentView(), {0, 0, 125, 50}, "", ui::Font::systemFont(14), ui::Color::rgb(85, 85, 85),
                       ui::TextAlignment::Center);
    cell->subL->layer().borderWidth = 1;
    cell->subL->layer().cornerRadius = 4;
    cell->statusL = label(*cell->contentView(), {85, 0, 40, 18}, "", ui::Font::systemFont(11), ui::Color::lightGray(),
                          ui::TextAlignment::Center);
    cell->statusL->layer().borderWidth = 1;
    cell->awakeFromNib();
    return cell;
}
