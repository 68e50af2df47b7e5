/*
 * Guards a page's loads against late answers and offers a retry when one fails. begin numbers a
 * load, failure wraps that number into a block for the request, and failed checks it again on the
 * main queue before telling the player or showing the button. The page is held weakly, so a
 * pending load does not keep it alive.
 */
#include "props/screens/PropsPageLoad.h"

#include "platform/base/Dispatch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "props/core/PropsSignedRequest.h"
#include "props/screens/PropsPageCell.h"

// The notice must already be in its parent: without one the retry button is created but never
// enters a view tree. Plain new is used because std::make_shared cannot reach the private
// constructor.
std::shared_ptr<PropsPageLoad> PropsPageLoad::make(const std::shared_ptr<PropsPageCell>& page, const ui::Label& notice,
                                                   double scale, std::function<void()> retry) {
    std::shared_ptr<PropsPageLoad> load(new PropsPageLoad(page, std::move(retry)));
    auto button = std::make_shared<ui::Button>(notice.frame());
    button->setAccessibilityIdentifier("PropsPageLoad.retryBtn");
    ui::AttributedString title;
    title.append(ui::AttributedString::withAttachment(
        {ui::Image::named("VADUVIVO.bundle/gifts/voucher_reco_icon"), {0, -20 * scale, 46 * scale, 46 * scale}}));
    title.append(ui::AttributedString(kRetryTitle, ui::TextAttributes()
                                                       .withFont(notice.font())
                                                       .withForegroundColor(notice.textColor())));
    button->setAttributedTitle(title, ui::kControlStateNormal);
    button->setHidden(true);
    // The load owns the button and the button owns this action, so a strong capture would keep
    // both alive for good.
    button->addTarget(
        [weak = std::weak_ptr<PropsPageLoad>(load)](ui::Control&) {
            auto self = weak.lock();
            if (!self) return;
            self->retryBtn_->setHidden(true);
            if (self->retry_) self->retry_();
        },
        ui::kControlEventTouchUpInside);
    if (auto parent = notice.superview()) parent->addSubview(button);
    load->retryBtn_ = std::move(button);
    return load;
}

PropsPageLoad::PropsPageLoad(const std::shared_ptr<PropsPageCell>& page, std::function<void()> retry)
    : page_(page), retry_(std::move(retry)) {}

PropsPageLoad::Token PropsPageLoad::begin() {
    retryBtn_->setHidden(true);
    // Tokens start at 1, so the initial told_ of 0 matches no load. After a second begin returns
    // 2, isCurrent(1) is false and the first load's failures are dropped.
    return ++loads_;
}

VZJHPropsGiftsViewModel::LoadFailure PropsPageLoad::failure(Token load, std::function<bool()> blank) {
    return [weak = weak_from_this(), load, blank = std::move(blank)](const std::optional<std::string>& message) {
        // Whether the load is current is tested when this block runs, not when the request fails,
        // so a begin in between still silences it. The message is copied because the reference may
        // be gone by then.
        base::Dispatch::main().async([weak, load, blank, message] {
            if (auto self = weak.lock()) self->failed(load, message, blank);
        });
    };
}

void PropsPageLoad::failed(Token load, const std::optional<std::string>& message, const std::function<bool()>& blank) {
    auto page = page_.lock();
    // A load that is not the latest, or a page taken off its screen meanwhile
    // (another menu, the screen closed), says nothing.
    if (!isCurrent(load) || !page || !page->window()) return;
    // If two requests of load 3 fail, the second shows no message but can still bring up the retry
    // below.
    if (told_ != load) {
        told_ = load;
        PropsSignedRequest::showFailure(message);
    }
    if (blank && blank()) {
        retryBtn_->setHidden(false);
        // Views added to the parent after the button would otherwise cover it and take its taps.
        if (auto parent = retryBtn_->superview()) parent->bringSubviewToFront(retryBtn_.get());
    }
}
