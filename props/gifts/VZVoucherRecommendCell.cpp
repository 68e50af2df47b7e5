/*
 * Shows one recommended game and, on a tap, reports the download and opens the link the server
 * answers with. The views are made in the constructor; landscape frames are set there, while
 * portrait frames wait for the bind, which knows whether the item is the wide first one. The bind
 * also keeps the game, and the log body joins it with the role given through setUserInfo, so both
 * should be set before a tap. The reply is handled on the main queue, and only while the button
 * still exists.
 */
#include "props/gifts/VZVoucherRecommendCell.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/base/Device.h"
#include "platform/base/Dispatch.h"
#include "platform/base/Format.h"
#include "platform/base/Json.h"
#include "platform/net/Url.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "props/core/PropsLogin.h"
#include "props/core/PropsOverlay.h"
#include "props/core/PropsSignedRequest.h"
#include "props/core/VZJHDataFormat.h"
#include "props/core/VZJHNetworkManager.h"
#include "props/screens/PropsGiftLooks.h"
#include "props/screens/PropsTapRequest.h"

namespace {

constexpr char kPlaceholder[] = "VADUVIVO.bundle/gifts/voucher_reco_icon.png";
const ui::Color kBrown = ui::Color::rgb(127, 95, 69);

// Insets of half the height and half the width keep the corners unscaled and stretch the image at
// its middle: 40 wide and 20 high gives 10 above and below, 20 at the sides. A missing image is
// returned before its size is read.
std::shared_ptr<const ui::Image> resizableImage(const std::string& name) {
    auto image = ui::Image::named(name);
    if (!image) return image;
    const ui::Size size = image->size();
    return image->resizable({size.height / 2, size.width / 2, size.height / 2, size.width / 2});
}

}  // namespace

VZVoucherRecommendCell::VZVoucherRecommendCell(ui::Rect frame) : ui::CollectionViewCell(frame) { drawIt(); }

bool VZVoucherRecommendCell::isOpenableLink(const std::string& link) {
    const std::optional<net::Url> url = net::Url::parse(link);
    if (!url) return false;
    // Schemes are compared in lower case, so "HTTPS" passes as well. The unsigned char matters,
    // because std::tolower is undefined for negative values other than EOF.
    std::string scheme = url->scheme();
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https" || scheme == "itms-apps" || scheme == "itms-appss";
}

void VZVoucherRecommendCell::drawIt() {
    landscape_ = ui::DesignScale::statusBarIsLandscape();
    const auto s = [](double v) { return ui::DesignScale::ofStatusBar(v); };
    contentBg_ = std::make_shared<ui::ImageView>(resizableImage("VADUVIVO.bundle/gifts/voucher_reco_bg_new.png"));
    contentBg_->setUserInteractionEnabled(true);
    contentView()->addSubview(contentBg_);
    icon_ = std::make_shared<ui::ImageView>(ui::Image::named(kPlaceholder));
    // Both icons lie on the content view, the texts and the button on the background. The
    // background starts at 0, 0 in each layout, so frames in either parent can be computed from
    // one another.
    contentView()->addSubview(icon_);
    iconImge_ = std::make_shared<ui::ImageView>(ui::Image::named(kPlaceholder));
    iconImge_->setHidden(true);
    contentView()->addSubview(iconImge_);
    nameLabel_ = std::make_shared<ui::Label>();
    nameLabel_->setNumberOfLines(0);
    nameLabel_->setTextAlignment(ui::TextAlignment::Center);
    nameLabel_->setTextColor(kBrown);
    nameLabel_->setFont(ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(landscape_ ? 12 : 10)));
    contentBg_->addSubview(nameLabel_);
    dividerLine_ = std::make_shared<ui::ImageView>(ui::Image::named("VADUVIVO.bundle/gifts/voucher_dividerLine.png"));
    dividerLine_->setHidden(!landscape_);
    contentBg_->addSubview(dividerLine_);
    contentLabel_ = std::make_shared<ui::TextView>();
    contentLabel_->setEditable(false);
    contentLabel_->setBackgroundColor(ui::Color::clear());
    contentLabel_->setTextColor(kBrown);
    contentLabel_->setFont(ui::Font::namedOrSystem("Helvetica", s(landscape_ ? 10 : 8)));
    contentBg_->addSubview(contentLabel_);
    downBtn_ = std::make_shared<ui::Button>();
    downBtn_->setBackgroundImage(ui::Image::named(PropsGiftLooks::kActiveImage));
    downBtn_->setAttributedTitle(PropsGiftLooks::outlined("下载", ui::Font::namedOrSystem(PropsGiftLooks::kTitleFont, s(12)),
                                                          ui::Color::white(), -2, PropsGiftLooks::outline()));
    downBtn_->addTarget([this](ui::Control&) { gameDownClick(); }, ui::kControlEventTouchUpInside);
    contentBg_->addSubview(downBtn_);
    // Portrait items stay without frames until binModel.
    if (!landscape_) return;
    contentBg_->setFrame(ui::DesignScale::L(ui::Rect{0, 0, 187, 120}));
    icon_->setFrame(ui::DesignScale::L(ui::Rect{15, 10, 55, 55}));
    iconImge_->setFrame(icon_->frame());
    nameLabel_->setFrame(ui::DesignScale::L(ui::Rect{5, 70, 75, 48}));
    // In design points the divider stands at 15 + 55 + 10 = 80 and ends at 80.5. The button is
    // centred in the rest, at 80.5 + (187 - 80.5 - 75) / 2 = 96.25, with its top at 120 - 34 = 86.
    // The text runs from 10 down to 76, which leaves 10 above the button.
    const double dividerX = iconImge_->frame().maxX() + s(10);
    dividerLine_->setFrame({dividerX, (contentBg_->frame().height() - s(67.5)) / 2, s(0.5), s(67.5)});
    const double right = dividerLine_->frame().maxX();
    const double bgWidth = contentBg_->frame().width();
    downBtn_->setFrame({right + (bgWidth - right - s(75)) / 2, contentBg_->frame().height() - s(34), s(75), s(26)});
    contentLabel_->setFrame({right + s(5), s(10), bgWidth - s(5) - right - s(5), downBtn_->frame().y() - s(20)});
}

void VZVoucherRecommendCell::binModel(const VZJHVoucherListModel& game, bool isFirstRow) {
    // The portrait scale is enough here, as this helper is used only in the portrait branch.
    const auto s = [](double v) { return ui::DesignScale::P(v); };
    // Set again on each bind, because a reused item may change between the wide and the narrow
    // form.
    if (!landscape_) {
        if (isFirstRow) {
            contentBg_->setFrame(ui::DesignScale::P(ui::Rect{0, 0, 288, 100}));
            icon_->setFrame(ui::DesignScale::P(ui::Rect{20, 8, 45, 45}));
            nameLabel_->setFrame(ui::DesignScale::P(ui::Rect{10, 61, 61, 40}));
            const ui::Rect bg = contentBg_->frame();
            // The wide item has the button at 288 - 65.5 = 222.5 and the text between it and the
            // name: from 71, 222.5 - 71 - 10 = 141.5 wide.
            downBtn_->setFrame({bg.width() - s(65.5), (bg.height() - s(20)) / 2, s(55), s(20)});
            const double nameRight = nameLabel_->frame().maxX();
            contentLabel_->setFrame(
                {nameRight, s(5), downBtn_->frame().x() - nameRight - s(10), bg.height() - s(10)});
        } else {
            contentBg_->setFrame(ui::DesignScale::P(ui::Rect{0, 0, 140, 100}));
            icon_->setFrame(ui::DesignScale::P(ui::Rect{8, 8, 45, 45}));
            nameLabel_->setFrame(ui::DesignScale::P(ui::Rect{3, 61, 61, 40}));
            const ui::Rect bg = contentBg_->frame();
            const double nameRight = nameLabel_->frame().maxX();
            // The narrow item has the button below the text: centred right of the name at 64 +
            // (140 - 64 - 55) / 2 = 74.5, its top at 72. The text ends at 5 + 59 = 64, 8 above it.
            downBtn_->setFrame({nameRight + (bg.width() - nameRight - s(55)) / 2, bg.height() - s(28), s(55), s(20)});
            contentLabel_->setFrame(
                {nameRight - s(5), s(5), bg.width() - nameRight + s(5), downBtn_->frame().y() - s(13)});
        }
        iconImge_->setFrame(icon_->frame());
    }
    const bool downloadable = !game.ios_down_url.value_or("").empty();
    downBtn_->setHidden(!downloadable);
    if (!downloadable) {
        const ui::Rect text = contentLabel_->frame();
        contentLabel_->setFrame(
            {text.x(), text.y(), text.width(), contentView()->bounds().height() - ui::DesignScale::ofStatusBar(15)});
    }
    const std::string address = game.game_bigico.value_or("");
    const bool animated = address.find("gif") != std::string::npos;
    // One of the two views is visible and only that one loads the address, so the hidden one may
    // still hold an earlier game's picture.
    icon_->setHidden(!animated);
    iconImge_->setHidden(animated);
    (animated ? icon_ : iconImge_)->setImageURL(address, ui::Image::named(kPlaceholder));
    nameLabel_->setText(game.game_name.value_or(""));
    contentLabel_->setText(game.game_introduction.value_or(""));
    voucherModel_ = game;
}

void VZVoucherRecommendCell::gameDownClick() { downloadLogAdd(); }

// A value that is not there leaves its key out of the body instead of sending an empty text;
// before the first bind that holds for targetGameId.
base::Value VZVoucherRecommendCell::downloadLogBody(double now) const {
    base::Value body = base::Value::object();
    const auto put = [&body](const char* key, const std::optional<std::string>& value) {
        if (value) body[key] = *value;
    };
    put("gameId", VZJHDataFormat::VZJHGetGameID());
    put("identification", base::Device::current().vendorId);
    put("platformId", userInfo_.platform_id);
    put("serviceId", userInfo_.service_id);
    put("targetGameId", voucherModel_ ? voucherModel_->ID : std::nullopt);
    body["osType"] = "2";
    // Cut to whole seconds before the multiplication, so the milliseconds end in 000: 1700000000.9
    // becomes "1700000000000".
    body["clickDownloadTime"] = base::format("%lld", static_cast<long long>(std::floor(now)) * 1000);
    return body;
}

void VZVoucherRecommendCell::downloadLogAdd() {
    // A refused begin drops the tap. Each accepted one is paired with an end in both the reply and
    // the failure path.
    if (!PropsTapRequest::begin(*downBtn_)) return;
    // Held weakly, so that a pending request does not keep the button alive, and its absence tells
    // the callbacks that the item has gone.
    std::weak_ptr<ui::Button> button = downBtn_;
    // After a logout the answer belongs to a role that has gone: nothing opens or shows.
    const PropsLogin login;
    VZJHNetworkManager::cryptPostWithURL(
        PropsSignedRequest::url(kDownloadPath), downloadLogBody(base::Dispatch::now()),
        [button, login](const std::optional<base::Value>& reply) {
            const base::Value object = reply.value_or(base::Value());
            const bool accepted = PropsSignedRequest::isAccepted(object);
            // A refusal yields a text and no link, an accepted reply a link and no text, so a
            // reply never leads to both.
            const std::optional<std::string> told = accepted ? std::nullopt : PropsSignedRequest::refusalText(object);
            const std::string link = accepted ? base::describeKey(object, "msg") : std::string();
            base::Dispatch::main().async([button, login, told, link] {
                // A game whose item is gone (its page closed) opens nothing.
                if (!button.lock()) return;
                // Comes before the login check, so that the tap is ended even when the role has
                // logged out meanwhile.
                PropsTapRequest::end(button);
                if (login.ended()) return;
                if (told) propsMessageOverlay().showError(*told);
                // An empty link or one with another scheme is dropped without a message.
                if (!link.empty() && isOpenableLink(link)) ui::Application::shared().openURL(link);
            });
        },
        [button, login](const std::optional<std::string>& message) {
            base::Dispatch::main().async([button, login, message] {
                if (!button.lock()) return;
                PropsTapRequest::end(button);
                // A failure without a message ends the tap and shows nothing.
                if (message && !login.ended()) propsMessageOverlay().showError(*message);
            });
        });
}
