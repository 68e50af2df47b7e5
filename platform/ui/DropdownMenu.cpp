/*
 * Builds the open list afresh at each opening and takes it down again on closing. showDropDown
 * copies the options from the data source, makes a window-sized cover holding a scroll view with
 * one row per option, and adds it to the window. Taps come back through control actions: the
 * menu's own toggles, the cover's closes, and a row's calls choose with its index. cover_ doubles
 * as the open flag, so whatever closes the list goes through hideDropDown, which clears cover_ and
 * list_ together.
 */
#include "platform/ui/DropdownMenu.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

namespace ui {

// One option of the open list: an optional icon, the title and, under all but the
// last option, a hairline.
class DropdownMenu::OptionRow final : public Control {
public:
    OptionRow(const Option& option, Rect frame, const DropdownMenu& menu, bool lastRow) : Control(frame) {
        setBackgroundColor(menu.optionBgColor_);
        // left is the running x position: with a 15 point wide icon the title starts at 8 + 15 + 8
        // = 31, without one at 8.
        double left = kOptionPadding;
        if (option.icon) {
            const Size icon = menu.optionIconSize_;
            auto iconView = std::make_shared<ImageView>(
                Rect{left, (frame.height() - icon.height) / 2, icon.width, icon.height});
            // The icon and font settings are read from the menu while the row is built, so a later
            // change doesn't reach rows that are already open.
            iconView->setImage(option.icon);
            addSubview(iconView);
            left += icon.width + kOptionPadding;
        }
        label_ = std::make_shared<Label>(Rect{left, 0, std::max(0.0, frame.width() - left - kOptionPadding), frame.height()});
        label_->setText(option.title);
        label_->setFont(menu.optionFont_);
        label_->setTextColor(menu.optionTextColor_);
        label_->setTextAlignment(menu.optionTextAlignment_);
        addSubview(label_);
        if (!lastRow) {
            auto line = std::make_shared<View>(Rect{0, frame.height() - 0.5, frame.width(), 0.5});
            line->setBackgroundColor(menu.optionLineColor_);
            addSubview(line);
        }
    }
    std::string accessibilityLabel() const override { return label_->text(); }

private:
    std::shared_ptr<Label> label_;
};

DropdownMenu::DropdownMenu(Rect frame) : Control(frame) {
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setTextAlignment(TextAlignment::Left);
    arrowView_ = std::make_shared<ImageView>();
    arrowView_->setContentMode(ContentMode::ScaleAspectFit);
    addSubview(titleLabel_);
    addSubview(arrowView_);
    // The action lives in this control, so the sender is the menu itself.
    addTarget([](Control& sender) { static_cast<DropdownMenu&>(sender).toggle(); }, kControlEventTouchUpInside);
    // Places the title and arrow for the initial frame; during construction this call runs
    // DropdownMenu's version, not a subclass's override.
    layoutSubviews();
}

DropdownMenu::~DropdownMenu() {
    // The cover hangs in the window's view tree, not under the menu, so it would outlive the menu
    // if it weren't taken out here.
    if (cover_) cover_->removeFromSuperview();
}

std::string DropdownMenu::title() const { return titleLabel_->text(); }

void DropdownMenu::setTitle(const std::string& title) { titleLabel_->setText(title); }

void DropdownMenu::setTitleEdgeInsets(EdgeInsets insets) {
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void DropdownMenu::setRotateIcon(std::shared_ptr<const Image> image) { arrowView_->setImage(std::move(image)); }

void DropdownMenu::setRotateIconSize(Size size) {
    arrowSize_ = size;
    setNeedsLayout();
}

void DropdownMenu::layoutSubviews() {
    const Rect b = bounds();
    const double arrowLeft = b.width() - kArrowMarginRight - arrowSize_.width;
    // Bounds and centre are set instead of the frame because the arrow may be turned by a
    // transform. In a 200 point wide menu with a 15 point arrow, arrowLeft is 200 - 8 - 15 = 177
    // and the centre is at 184.5.
    arrowView_->setBounds({0, 0, arrowSize_.width, arrowSize_.height});
    arrowView_->setCenter({arrowLeft + arrowSize_.width / 2, b.height() / 2});
    const double left = titleEdgeInsets_.left;
    // The title ends at its right inset or at the arrow, whichever comes first, so a small inset
    // can't push it under the arrow.
    const double right = std::min(b.width() - titleEdgeInsets_.right, arrowLeft);
    titleLabel_->setFrame({left, titleEdgeInsets_.top, std::max(0.0, right - left),
                           std::max(0.0, b.height() - titleEdgeInsets_.top - titleEdgeInsets_.bottom)});
}

void DropdownMenu::toggle() {
    if (isOpen()) hideDropDown();
    else showDropDown();
}

// Fills options_ with a copy that showDropDown lays out and choose later indexes. The old options
// go first, so without a data source the list opens empty; negative counts and heights are taken
// as 0.
void DropdownMenu::readOptions() {
    options_.clear();
    auto source = dataSource();
    if (!source) return;
    const long count = std::max(0L, source->numberOfOptionsInDropdownMenu(*this));
    for (long i = 0; i < count; ++i) {
        Option option;
        option.title = source->titleForOptionAtIndex(*this, i);
        option.height = std::max(0.0, source->heightForOptionAtIndex(*this, i));
        option.icon = source->iconForOptionAtIndex(*this, i);
        options_.push_back(std::move(option));
    }
}

void DropdownMenu::showDropDown() {
    Window* window = this->window();
    if (isOpen() || !window || isHidden()) return;
    readOptions();
    // The actions hold the menu weakly: it owns the cover, which owns them, and a strong link
    // would close a cycle.
    std::weak_ptr<View> weak = weak_from_this();
    cover_ = std::make_shared<Control>(window->bounds());
    cover_->addTarget(
        [weak](Control&) {
            if (auto menu = std::static_pointer_cast<DropdownMenu>(weak.lock())) menu->hideDropDown();
        },
        kControlEventTouchUpInside);
    // The cover fills the window, so the list is placed in window coordinates, with its top at the
    // menu's lower edge.
    const Rect place = convertRectToView(bounds(), window);
    double total = 0;
    for (const Option& option : options_) total += option.height;
    // The list is as tall as its options or the space left below the menu, whichever is less. With
    // 667 points of window, a menu ending at 500 and ten options of 40, it is 167 tall and scrolls
    // over 400.
    const double room = std::max(0.0, window->bounds().height() - place.maxY());
    list_ = std::make_shared<ScrollView>(Rect{place.x(), place.maxY(), place.width(), std::min(total, room)});
    list_->setContentSize({place.width(), total});
    list_->setBackgroundColor(optionBgColor_);
    double top = 0;
    for (size_t i = 0; i < options_.size(); ++i) {
        auto row = std::make_shared<OptionRow>(options_[i], Rect{0, top, place.width(), options_[i].height}, *this,
                                               i + 1 == options_.size());
        row->addTarget(
            [weak, i](Control&) {
                if (auto menu = std::static_pointer_cast<DropdownMenu>(weak.lock())) menu->choose(i);
            },
            kControlEventTouchUpInside);
        list_->addSubview(row);
        top += options_[i].height;
    }
    cover_->addSubview(list_);
    window->addSubview(cover_);
    turnArrow(true);
}

void DropdownMenu::hideDropDown() {
    if (!isOpen()) return;
    // Moving cover_ out first makes isOpen() false before the view tree changes, so a nested call
    // to hideDropDown returns at once.
    auto cover = std::move(cover_);
    list_.reset();
    cover->removeFromSuperview();
    turnArrow(false);
}

void DropdownMenu::choose(size_t index) {
    if (index >= options_.size()) return;
    // The delegate may let go of the menu; this reference keeps it alive until choose returns.
    auto keep = weak_from_this().lock();
    // A copy, since a delegate that opens the menu again refills options_ while title is still in
    // use.
    const std::string title = options_[index].title;
    setTitle(title);
    hideDropDown();
    // The delegate hears last, when the title is set and the list is closed, so it can read
    // title() or reopen the menu.
    if (auto listener = delegate()) listener->didSelectOptionAtIndex(*this, long(index), title);
}

void DropdownMenu::turnArrow(bool open) {
    // A hair short of a half turn, so the animation always turns the same way.
    const AffineTransform turn = open ? AffineTransform::rotation(M_PI - 1e-6) : AffineTransform::identity();
    View::animate(kArrowTurnDuration, [&] { arrowView_->setTransform(turn); });
}

std::vector<std::shared_ptr<Control>> DropdownMenu::optionRows() const {
    std::vector<std::shared_ptr<Control>> rows;
    if (list_)
        for (const auto& row : list_->subviewsOfType<OptionRow>()) rows.push_back(row);
    return rows;
}

void DropdownMenu::setHidden(bool hidden) {
    // The list lies under the window, not under the menu, so hiding the menu alone would leave it
    // on the screen.
    if (hidden) hideDropDown();
    Control::setHidden(hidden);
}

void DropdownMenu::didMoveToSuperview() {
    // A move to another superview that still leads to a window leaves the list open, at the place
    // worked out when it opened.
    if (!window()) hideDropDown();
}

}  // namespace ui
