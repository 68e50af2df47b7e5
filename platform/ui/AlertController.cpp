/*
 * Builds an alert out of plain views and runs the chosen action after the dismissal. loadView()
 * makes an empty panel, and viewWillAppear() has buildPanel() fill it from the title, message,
 * fields and actions as they are then. A tap, through a button or tapActionWithTitle(), ends in
 * actionTapped(), which accepts one answer, drops the actions and starts the dismissal. A list of
 * weak references to the alerts that appeared lets topAlert() match them against the subviews of
 * the windows.
 */
#include "platform/ui/AlertController.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace ui {
namespace {

constexpr double kPadding = 16;
constexpr double kTopPadding = 20;
constexpr double kTextGap = 4;
constexpr double kFieldHeight = 28;
constexpr double kFieldGap = 8;
constexpr double kButtonHeight = 44;
constexpr double kLine = 0.5;
const Color kDimming = Color::black(0.4);
const Color kSeparator = Color::rgb(204, 204, 209);
const Color kDefaultTint = Color::rgb(0, 122, 255);

// The alerts that appeared, to find the frontmost one on screen.
std::vector<std::weak_ptr<AlertController>>& shownAlerts() {
    static std::vector<std::weak_ptr<AlertController>> alerts;
    return alerts;
}

std::shared_ptr<Label> makeLabel(const std::string& text, const Font& font) {
    auto label = std::make_shared<Label>();
    label->setText(text);
    label->setFont(font);
    label->setTextAlignment(TextAlignment::Center);
    label->setNumberOfLines(0);
    // The width is fixed at 270 - 2 * 16 = 238 and the height measured for it; the label's y stays
    // 0 until buildPanel() places it.
    const double width = AlertController::kPanelWidth - 2 * kPadding;
    const Size fit = label->sizeThatFits({width, 0});
    label->setFrame({kPadding, 0, width, fit.height});
    return label;
}

std::shared_ptr<View> line(Rect frame) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(kSeparator);
    return v;
}

}  // namespace

std::shared_ptr<AlertController> AlertController::alertControllerWithTitle(const std::optional<std::string>& title,
                                                                         const std::optional<std::string>& message) {
    return std::make_shared<AlertController>(title, message);
}

AlertController::AlertController(const std::optional<std::string>& title, const std::optional<std::string>& message)
    : message_(message.value_or("")) {
    setTitle(title.value_or(""));
    setModalPresentationStyle(ModalPresentationStyle::Custom);
    setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
}

void AlertController::addAction(std::shared_ptr<AlertAction> action) {
    // A null action is dropped here, because the code that reads actions_ dereferences its
    // elements unchecked.
    if (action) actions_.push_back(std::move(action));
}

void AlertController::addTextField(const std::function<void(TextField&)>& configure) {
    auto field = std::make_shared<TextField>();
    field->setFont(Font::systemFont(13));
    // Runs after the default font is set, so configure may replace the font. A frame it sets does
    // not last: buildPanel() sets its own.
    if (configure) configure(*field);
    textFields_.push_back(std::move(field));
}

void AlertController::loadView() {
    ViewController::loadView();
    auto root = view();
    root->setBackgroundColor(kDimming);
    // The height is 0 until buildPanel() has stacked the content and knows it.
    panel_ = std::make_shared<View>(Rect(0, 0, kPanelWidth, 0));
    panel_->setBackgroundColor(Color::white());
    panel_->layer().cornerRadius = 14;
    panel_->setClipsToBounds(true);
    root->addSubview(panel_);
}

void AlertController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    buildPanel();
    auto& alerts = shownAlerts();
    std::erase_if(alerts, [](const auto& a) { return a.expired(); });
    // An alert that appears twice is listed twice, which does not change what topAlert() finds.
    alerts.push_back(std::static_pointer_cast<AlertController>(shared_from_this()));
}

void AlertController::buildPanel() {
    // Called for its effect: it loads the view, so that loadView() has made panel_ before it is
    // used.
    view();
    // A copy of the list, since removing a view changes the panel's own list during the loop. The
    // text fields live on in textFields_ and move to new boxes, keeping what was typed.
    const auto old = panel_->subviews();
    for (const auto& v : old) v->removeFromSuperview();

    // y is the top of the next item; each call of place() moves it on by the item's height and the
    // gap after it.
    double y = kTopPadding;
    auto place = [&](const std::shared_ptr<View>& v, double gapAfter) {
        v->setY(y);
        panel_->addSubview(v);
        y += v->height() + gapAfter;
    };
    if (!title().empty()) place(makeLabel(title(), Font::boldSystemFont(17)), kTextGap);
    if (!message_.empty()) place(makeLabel(message_, Font::systemFont(13)), kTextGap);
    // Turns the gap after the last text into a full margin. A lone title 20 high leaves y at 20 +
    // 20 + 4 = 44; adding 16 gives 60, which is 20 below the title.
    if (y > kTopPadding) y += kTopPadding - kTextGap;
    for (const auto& field : textFields_) {
        // Each field sits in a thin bordered box, inset a little from its edges.
        auto box = std::make_shared<View>(Rect(kPadding, 0, kPanelWidth - 2 * kPadding, kFieldHeight));
        box->layer().borderWidth = kLine;
        box->layer().borderColor = kSeparator;
        box->layer().cornerRadius = 4;
        field->setFrame({6, 0, box->width() - 12, kFieldHeight});
        box->addSubview(field);
        place(box, kFieldGap);
    }
    // The same for the fields: two of them without text leave y at 20 + 2 * 36 = 92, and adding 12
    // gives 104, 20 below the last box.
    if (!textFields_.empty()) y += kTopPadding - kFieldGap;
    if (y == kTopPadding) y += kTopPadding;  // neither text nor fields: keep some room

    // A copy, so that actions_ keeps the order in which the actions were added.
    std::vector<std::shared_ptr<AlertAction>> ordered = actions_;
    const bool row = ordered.size() == 2;
    // The cancel action goes first in a row and last in a column.
    auto cancel = std::find_if(ordered.begin(), ordered.end(),
                               [](const auto& a) { return a->style() == AlertAction::Style::Cancel; });
    // Only the first cancel action moves, and it is copied out before erase() invalidates the
    // iterator. [OK, Cancel] becomes the row [Cancel, OK]; [A, Cancel, B] becomes the column [A,
    // B, Cancel].
    if (cancel != ordered.end()) {
        auto action = *cancel;
        ordered.erase(cancel);
        if (row) ordered.insert(ordered.begin(), action);
        else ordered.push_back(action);
    }
    if (row) {
        // The lines lie inside the area of the buttons and add nothing to y.
        panel_->addSubview(line({0, y, kPanelWidth, kLine}));
        panel_->addSubview(line({kPanelWidth / 2, y, kLine, kButtonHeight}));
        for (size_t i = 0; i < 2; ++i) {
            auto button = makeButton(ordered[i]);
            button->setFrame({kPanelWidth / 2 * double(i), y, kPanelWidth / 2, kButtonHeight});
            panel_->addSubview(button);
        }
        y += kButtonHeight;
    } else {
        // With no actions the loop adds nothing, and the panel ends at the margin below its
        // content.
        for (const auto& action : ordered) {
            panel_->addSubview(line({0, y, kPanelWidth, kLine}));
            auto button = makeButton(action);
            button->setFrame({0, y, kPanelWidth, kButtonHeight});
            panel_->addSubview(button);
            y += kButtonHeight;
        }
    }
    panel_->setHeight(y);
    // The new height moved the panel's center, so it is centered again.
    layoutContentViews();
}

std::shared_ptr<Button> AlertController::makeButton(const std::shared_ptr<AlertAction>& action) {
    auto button = std::make_shared<Button>();
    button->setTitle(action->title());
    const bool destructive = action->style() == AlertAction::Style::Destructive;
    button->setTitleColor(destructive ? Color::systemRed() : kDefaultTint);
    button->setTitleColor(Color::systemGray(), kControlStateDisabled);
    button->titleLabel()->setFont(action->style() == AlertAction::Style::Cancel ? Font::boldSystemFont(17)
                                                                                : Font::systemFont(17));
    // Read once, when the button is made; actionTapped() asks the action itself again at the tap.
    button->setEnabled(action->isEnabled());
    // Weak, because the alert owns the button through its view: a strong reference in the button's
    // callback would be a cycle. shared_from_this() needs the alert to be owned by a shared_ptr.
    std::weak_ptr<AlertController> weak = std::static_pointer_cast<AlertController>(shared_from_this());
    std::weak_ptr<AlertAction> weakAction = action;
    button->addTarget(
        [weak, weakAction](Control&) {
            auto self = weak.lock();
            auto tapped = weakAction.lock();
            if (self && tapped) self->actionTapped(tapped);
        },
        kControlEventTouchUpInside);
    return button;
}

void AlertController::layoutContentViews() {
    // Nothing to center if a layout comes before loadView() has made the panel.
    if (!panel_) return;
    panel_->setCenter(view()->bounds().center());
}

// Taken by value: tapActionWithTitle() passes an element of actions_, which clear() destroys. From
// then on this copy, moved into the completion, keeps the action until its handler runs.
void AlertController::actionTapped(std::shared_ptr<AlertAction> action) {
    if (answered_ || !action->isEnabled()) return;
    // Never set back, so a second tap during the dismissal does nothing and the alert takes one
    // answer in its life.
    answered_ = true;
    // Handlers often hold the alert; letting go of the actions breaks that cycle.
    actions_.clear();
    view()->endEditing(true);
    dismissViewControllerAnimated(true, [action = std::move(action)] { action->runHandler(); });
}

bool AlertController::tapActionWithTitle(const std::string& title) {
    // A disabled action is passed over, so of two with the same title the first enabled one is
    // tapped.
    auto it = std::find_if(actions_.begin(), actions_.end(),
                           [&](const auto& a) { return a->title() == title && a->isEnabled(); });
    if (it == actions_.end() || answered_) return false;
    actionTapped(*it);
    return true;
}

std::shared_ptr<AlertController> AlertController::topAlert() {
    auto& alerts = shownAlerts();
    std::erase_if(alerts, [](const auto& a) { return a.expired(); });
    const auto windows = Window::windows();
    // Both loops run backwards, as the last window and the last subview lie in front; the first
    // match is the frontmost alert.
    for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
        const auto& subviews = (*w)->subviews();
        for (auto v = subviews.rbegin(); v != subviews.rend(); ++v) {
            for (const auto& weak : alerts) {
                auto alert = weak.lock();
                // isViewLoaded() is asked first, since view() would load the view of an alert that
                // has none.
                if (alert && alert->isViewLoaded() && alert->view() == *v) return alert;
            }
        }
    }
    return nullptr;
}

}  // namespace ui
