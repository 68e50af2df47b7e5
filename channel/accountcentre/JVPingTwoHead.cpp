/*
 * Shows one review and handles its like button and pay badge. setModel fills the outlets from the
 * record and layoutSubviews places them, with the like row below the measured text. The like state
 * lives in the record and not in the view: a tap flags the record as waiting, the reply clears the
 * flag and updates it, and showLike redraws from it. That is what lets a view be given another
 * record, or go away, while a like is under way. awakeFromNib must run once the outlets exist and
 * before any tap.
 */
#include "channel/accountcentre/JVPingTwoHead.h"

#include <algorithm>
#include <numbers>

#include "channel/accountcentre/JVPingAPI.h"
#include "channel/accountcentre/JVPingModel.h"
#include "channel/base/ChannelPaths.h"
#include "channel/base/ChannelStrings.h"
#include "channel/base/HVJMessage.h"
#include "channel/base/JVImage.h"
#include "channel/login/JVSuWebVC.h"
#include "platform/base/Format.h"
#include "platform/base/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/ViewController.h"

namespace {

constexpr double kAvatar = 40;
constexpr double kTextTop = 72;
constexpr double kVipWidth = 50;

}  // namespace

double JVPingTwoHead::heightFor(const std::string& content, double textWidth) {
    // The fixed part covers the 72 above the text, the 20 gap and the 30-point button below it,
    // and 25.5 left at the bottom: 147.5 in all.
    return ChannelStrings::getHeightWithText(content, textWidth, kTextFontSize) + kFixedHeight;
}

void JVPingTwoHead::awakeFromNib() {
    const auto turned = ui::AffineTransform::rotation(-std::numbers::pi / 4);
    goldPic->setTransform(turned);
    goldL->setTransform(turned);
    payPic->setUserInteractionEnabled(true);
    std::weak_ptr<ui::View> weak = weak_from_this();
    payPic->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto self = std::static_pointer_cast<JVPingTwoHead>(weak.lock())) self->goToWebVc();
    }));
    goodBtn->addTarget([this](ui::Control&) { doGoodBtnClick(); }, ui::kControlEventTouchUpInside);
}

void JVPingTwoHead::setModel(const std::shared_ptr<JVPingModel>& record) {
    model = record;
    JVImage::setGameIconWithUrlStr(*iconView, model->avatar, "jv_noPic.png");
    nameL->setText(model->full_name);
    timeL->setText(model->createtime);
    showL->setText(model->content);
    showLike();
    // Levels below 1 hide the whole corner, so its old picture and text may stay. Level 2 shows
    // jv_tab_ping_gold2.png with the text in #e6a04d.
    if (model->level < 1) {
        goldView->setHidden(true);
    } else {
        goldView->setHidden(false);
        goldPic->setImage(JVImage::sdkImageNamed(base::format("jv_tab_ping_gold%@.png", std::to_string(model->level))));
        goldL->setText(base::format("奖励%@金币", model->goldcoin));
        goldL->setTextColor(ui::Color::fromHex(model->level == 1 ? "#6137E7" : "#e6a04d"));
    }
    if (!model->vippic.empty()) {
        vipPic->setHidden(false);
        JVImage::setGameIconWithUrlStr(*vipPic, model->vippic, "");
    } else {
        vipPic->setHidden(true);
    }
    if (model->paypic.is_object() && !model->paypic.empty()) {
        payPic->setHidden(false);
        // Depends on the VIP badge's state set just above, so the two blocks must keep this order.
        payPicLeft = vipPic->isHidden() ? 5 : 60;
        JVImage::setGameIconWithUrlStr(*payPic, base::Json::text(base::find(model->paypic, "pic")).value_or(""), "");
    } else {
        payPic->setHidden(true);
    }
    setNeedsLayout();
}

void JVPingTwoHead::showLike() {
    goodL->setText(std::to_string(model->good));
    // Any nonzero isgood counts as liked: a value of 3 still picks jv_tab_ping_good1.png.
    goodPic->setImage(JVImage::sdkImageNamed(base::format(kGoodIconFormat, static_cast<int>(model->isgood != 0))));
    goodBtn->setEnabled(model->isgood == 0 && !model->likeInFlight);
}

void JVPingTwoHead::doGoodBtnClick() {
    // Checked again although the button may be disabled: another view of the same record can have
    // sent a like without this button being redrawn.
    if (!model || model->isgood != 0 || model->likeInFlight) return;
    // Holds on to the record tapped, since the view may show a different one by the time the reply
    // comes.
    const std::shared_ptr<JVPingModel> liked = model;
    liked->likeInFlight = true;
    goodBtn->setEnabled(false);
    std::weak_ptr<ui::View> weak = weak_from_this();
    // A like that was not taken says why over the screen the player tapped on.
    auto settle = [weak, liked, owner = myVC](bool accepted, const std::optional<std::string>& failure) {
        // Cleared on every outcome and before showLike, which would otherwise leave the button
        // disabled after a failure.
        liked->likeInFlight = false;
        if (accepted) {
            liked->takeLike();
        } else if (auto screen = owner.lock()) {
            // Shows the reply's own message if it has one, else the general server error; with the
            // screen gone the failure passes silently.
            HVJMessage::showMessage(failure.value_or(JVPingAPI::kServerError), screen->view());
        }
        auto self = std::static_pointer_cast<JVPingTwoHead>(weak.lock());
        // A reused row must not redraw for a like of its earlier record; that record is already
        // updated and shows it when next set.
        if (self && self->model == liked) self->showLike();
    };
    JVPingAPI::good(
        liked->Id,
        [settle](const std::optional<base::Value>& reply) {
            settle(JVPingAPI::accepted(reply), JVPingAPI::message(reply));
        },
        [settle] { settle(false, std::nullopt); });
}

void JVPingTwoHead::goToWebVc() { pushTitleLevelPage(myVC.lock()); }

// Static so that the reply cell can use it too. Does nothing when the owner is gone or sits in no
// navigation controller.
void JVPingTwoHead::pushTitleLevelPage(const std::shared_ptr<ui::ViewController>& owner) {
    auto navigation = owner ? owner->navigationController() : nullptr;
    if (!navigation) return;
    auto page = ui::SceneFactory::instantiate<JVSuWebVC>("JVSuTabBarVC", "JVSuWebVC");
    page->name = kRulesTitle;
    page->url = ChannelPaths::baseAddress() + kRulesPath;
    page->isShowSuperVc = true;
    navigation->pushViewController(page, true);
}

void JVPingTwoHead::layoutSubviews() {
    ui::View::layoutSubviews();
    const double width = this->width();
    const double textWidth = std::max(0.0, width - 2 * kSideMargin);
    iconView->setFrame({kSideMargin, 16, kAvatar, kAvatar});
    const double nameX = iconView->right() + 8;
    const double nameWidth = nameL->sizeWithin({std::max(0.0, width - nameX - 140), 20}).width;
    nameL->setFrame({nameX, 16, nameWidth, 20});
    vipPic->setFrame({nameL->right() + 5, 18, kVipWidth, 16});
    // Either way payLeft is the name's right edge. For a name ending at 150 the pay badge starts
    // at 155 without a VIP badge; with one, that badge fills 155 to 205 and the pay badge starts
    // at 210.
    const double payLeft = vipPic->isHidden() ? nameL->right() : vipPic->left() - 5;
    payPic->setFrame({payLeft + payPicLeft, 18, 16, 16});
    timeL->setFrame({nameX, 40, std::max(0.0, width - nameX - 70), 18});
    goldView->setFrame({width - 70, 0, 70, 70});
    // The band and its text lie across the corner once turned.
    goldPic->setFrame({-10, 18, 90, 16});
    goldL->setFrame({-10, 18, 90, 16});
    const double textHeight = ChannelStrings::getHeightWithText(showL->text(), textWidth, kTextFontSize);
    showL->setFrame({kSideMargin, kTextTop, textWidth, textHeight});
    // The like row hangs from the text's bottom, so it moves down with longer reviews; the
    // button's frame lies behind the icon and most of the count.
    const double likeY = showL->bottom() + 20;
    goodBtn->setFrame({width - kSideMargin - 80, likeY, 80, 30});
    goodPic->setFrame({width - kSideMargin - 60, likeY + 6, 18, 18});
    goodL->setFrame({goodPic->right() + 4, likeY + 6, 40, 18});
}
