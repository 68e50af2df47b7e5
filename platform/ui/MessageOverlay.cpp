/*
 * Shows messages and a loading state in a box over the key window. The public methods queue
 * closures on the main queue that hold the State only weakly, so work still waiting when the
 * overlay is destroyed does nothing. There, present() builds the views on first use, attaches them
 * and lays them out, and hide() takes them off again. An error also starts a timer, and hideLater
 * keeps its handle so that whatever comes next can cancel it.
 */
#include "platform/ui/MessageOverlay.h"

#include <algorithm>

#include "platform/base/Dispatch.h"
#include "platform/base/NotificationCenter.h"
#include "platform/base/Text.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

constexpr double kPadding = 16;
constexpr double kMaxTextWidth = 200;
constexpr double kMinBoxSide = 100;

}  // namespace

struct MessageOverlay::State {
    std::shared_ptr<View> cover;  // fills the window, lets touches through
    std::shared_ptr<View> box;
    std::shared_ptr<Label> icon;
    std::shared_ptr<ActivityIndicatorView> spinner;
    std::shared_ptr<Label> text;
    base::Cancellable hideLater;

    // The window holds the cover as a subview too, so dropping the State's own pointers would
    // leave it on screen.
    ~State() {
        hideLater.cancel();
        if (cover) cover->removeFromSuperview();
    }

    void build() {
        if (cover) return;
        cover = std::make_shared<View>();
        cover->setUserInteractionEnabled(false);
        box = std::make_shared<View>();
        box->setBackgroundColor(Color::black(0.8));
        box->layer().cornerRadius = 10;
        icon = std::make_shared<Label>();
        icon->setText("\u2715");
        icon->setFont(Font::systemFont(28));
        icon->setTextColor(Color::white());
        icon->setTextAlignment(TextAlignment::Center);
        spinner = std::make_shared<ActivityIndicatorView>(ActivityIndicatorStyle::WhiteLarge);
        text = std::make_shared<Label>();
        text->setFont(Font::systemFont(15));
        text->setTextColor(Color::white());
        text->setTextAlignment(TextAlignment::Center);
        text->setNumberOfLines(0);
        cover->addSubview(box);
        box->addSubview(icon);
        box->addSubview(spinner);
        box->addSubview(text);
    }

    // Puts the box with the given top part (icon or spinner) and text on the key
    // window; false when there is no key window.
    bool present(bool loading, const std::string& message) {
        // An earlier error's timer must not take down what is shown now.
        hideLater.cancel();
        build();
        auto window = Window::keyWindow();
        if (!window) {
            // The cover may still be on a window that was key before; returning false also keeps
            // showError() from starting a timer.
            cover->removeFromSuperview();
            return false;
        }
        cover->setFrame(window->bounds());
        window->addSubview(cover);  // on top of everything already there
        icon->setHidden(loading);
        if (loading) spinner->startAnimating();
        else spinner->stopAnimating();
        text->setText(message);
        text->setHidden(message.empty());

        const Size topSize = loading ? spinner->bounds().size : icon->sizeThatFits({});
        Size textSize = message.empty() ? Size{} : text->sizeThatFits({kMaxTextWidth, 0});
        textSize.width = std::min(textSize.width, kMaxTextWidth);
        const double gap = message.empty() ? 0 : 8;
        // Text 150 wide gives 150 + 32 = 182; text 40 wide gives 72 and so the minimum of 100.
        const double w = std::max(kMinBoxSide, std::max(topSize.width, textSize.width) + 2 * kPadding);
        // Only the loading box has a minimum height: a top part 30 high, the gap and 18 of text
        // make 88 for an error, but 100 while loading.
        const double h = std::max(loading ? kMinBoxSide : 0.0, topSize.height + gap + textSize.height + 2 * kPadding);
        const Rect b = cover->bounds();
        box->setFrame({b.midX() - w / 2, b.midY() - h / 2, w, h});
        const Rect top{(w - topSize.width) / 2, (h - topSize.height - gap - textSize.height) / 2, topSize.width,
                       topSize.height};
        icon->setFrame(top);
        spinner->setFrame(top);
        text->setFrame({(w - textSize.width) / 2, top.maxY() + gap, textSize.width, textSize.height});
        return true;
    }

    void hide() {
        hideLater.cancel();
        if (!cover) return;
        spinner->stopAnimating();
        cover->removeFromSuperview();
    }
};

MessageOverlay::MessageOverlay() : state_(std::make_shared<State>()) {}

MessageOverlay::~MessageOverlay() = default;

// 20 UTF-16 units give 1.7 seconds; 10 give 1.1, raised to 1.5, and 100 give 6.5, cut to 5.
double MessageOverlay::displayDuration(const std::string& text) {
    return std::clamp(0.5 + 0.06 * double(base::utf16Length(text)), 1.5, 5.0);
}

void MessageOverlay::showError(const std::string& text) {
    // self is passed on only as an identity and is not dereferenced in this closure.
    base::Dispatch::main().async([weak = std::weak_ptr<State>(state_), text, self = static_cast<const void*>(this)] {
        auto state = weak.lock();
        if (!state) return;
        base::NotificationCenter::defaultCenter().post(kMessageOverlayTookMessage, base::Value{{"text", text}}, self);
        if (!state->present(false, text)) return;
        state->hideLater = base::Dispatch::main().after(displayDuration(text), [weak] {
            if (auto s = weak.lock()) s->hide();
        });
    });
}

void MessageOverlay::show(const std::string& status) {
    base::Dispatch::main().async([weak = std::weak_ptr<State>(state_), status] {
        if (auto state = weak.lock()) state->present(true, status);
    });
}

void MessageOverlay::dismiss() {
    base::Dispatch::main().async([weak = std::weak_ptr<State>(state_)] {
        if (auto state = weak.lock()) state->hide();
    });
}

// Reads the state directly rather than through the main queue, so right after showError() or
// show() it can still give the answer from before.
bool MessageOverlay::isVisible() const { return state_->cover && state_->cover->superview() != nullptr; }

std::shared_ptr<View> MessageOverlay::view() const { return isVisible() ? state_->cover : nullptr; }

}  // namespace ui
