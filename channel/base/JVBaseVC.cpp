/*
 * Gives the channel screens their root view, back button and title views, and handles leaving.
 * loadView installs a root view that ends editing on touch and reports layout passes back to the
 * controller; viewDidLoad then adds the back button, whose tap runs popAction. Titles come either
 * from setTitle, as a plain label, or from SetBarTitleViewWithTitle, as a tagged view with an
 * image. Both set the same title view slot, so the later call wins.
 */
#include "channel/base/JVBaseVC.h"

#include "channel/base/JVImage.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace {

// The screen's root view: a touch that reaches it ends every editing inside; its
// layout passes reach the controller as the platform's own root view's do.
class EndEditingView : public ui::View {
public:
    explicit EndEditingView(std::weak_ptr<ui::ViewController> owner)
        : ui::View(ui::Screen::bounds()), owner_(std::move(owner)) {}
    void touchesBegan(const ui::Touch&) override { endEditing(true); }
    // The controller owns this view, so the way back is weak and may be gone. Both calls are made
    // here in a row, with no layout work between them.
    void layoutSubviews() override {
        auto owner = owner_.lock();
        if (!owner) return;
        owner->viewWillLayoutSubviews();
        owner->viewDidLayoutSubviews();
    }

private:
    std::weak_ptr<ui::ViewController> owner_;
};

std::shared_ptr<ui::Label> makeTitleLabel(ui::Rect frame, const std::string& text) {
    auto label = std::make_shared<ui::Label>(frame);
    label->setText(text);
    label->setTextAlignment(ui::TextAlignment::Center);
    label->setFont(ui::Font::boldSystemFont(20));
    label->setTextColor(ui::Color::black());
    return label;
}

}  // namespace

void JVBaseVC::loadView() {
    auto root = std::make_shared<EndEditingView>(weak_from_this());
    root->setBackgroundColor(ui::Color::white());
    setView(root);
}

void JVBaseVC::viewDidLoad() { createLeftItem(); }

void JVBaseVC::viewWillAppear(bool) {
    // The new label takes its text from title(), which setTitle keeps up to date through the base
    // class.
    titlelable = makeTitleLabel({0, 0, 95, 30}, title());
    setAutomaticallyAdjustsScrollViewInsets(false);
}

void JVBaseVC::createLeftItem() {
    auto container = std::make_shared<ui::View>(ui::Rect{15, 0, 70, 30});
    auto button = std::make_shared<ui::Button>(ui::Rect{0, 2, 30, 25});
    button->setImage(JVImage::sdkImageNamed("JV_nav_back"));
    // The controller holds the button through its navigation item, so a strong capture would make
    // a cycle and keep the screen alive.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    button->addTarget(
        [weak](ui::Control&) {
            // weak_from_this is typed for the platform's controller, hence the cast. popAction is
            // virtual, so a subclass's own way of leaving runs from the same button.
            if (auto self = std::dynamic_pointer_cast<JVBaseVC>(weak.lock())) self->popAction();
        },
        ui::kControlEventTouchUpInside);
    container->addSubview(button);
    navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(container));
}

void JVBaseVC::hiddenLeftBtn() {
    navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(std::make_shared<ui::View>()));
}

void JVBaseVC::hiddenNavBar(bool hidden) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(hidden, false);
}

// The label starts at x 25, after the 20-wide image and a gap of 5, and ends at 25 + 95 = 120, the
// full width. The image is centred on the label's middle, y 15, so its top lies at 5.
void JVBaseVC::SetBarTitleViewWithTitle(const std::string& title, std::shared_ptr<const ui::Image> image) {
    auto titleView = std::make_shared<ui::View>(ui::Rect{0, 0, 120, 30});
    titleView->setTag(kTitleViewTag);
    if (auto navigation = navigationController()) {
        const auto bar = navigation->navigationBar();
        titleView->setCenter({bar->width() / 2, bar->height() / 2});
    }
    auto label = makeTitleLabel({25, 0, 95, 30}, title);
    auto imageView = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 20, 20});
    imageView->setImage(std::move(image));
    imageView->setCenterY(label->centerY());
    titleView->addSubview(label);
    titleView->addSubview(imageView);
    navigationItem()->setTitleView(titleView);
}

void JVBaseVC::setTitle(const std::string& title) {
    ui::ViewController::setTitle(title);
    // A title may be set before the first appearance has made the label, so it is made here on
    // demand.
    if (!titlelable) titlelable = makeTitleLabel({0, 0, 95, 30}, title);
    titlelable->setText(title);
    navigationItem()->setTitleView(titlelable);
}

void JVBaseVC::popAction() {
    // Done before anything else, so the back button is gone from the bar while the animated exit
    // runs, and also when there is no navigation controller.
    hiddenLeftBtn();
    auto navigation = navigationController();
    if (!navigation) return;
    // The tag finds the view made by SetBarTitleViewWithTitle; the plain label from setTitle
    // carries no such tag here and is not touched.
    if (auto titleView = navigation->navigationBar()->viewWithTag(kTitleViewTag)) titleView->removeFromSuperview();
    // A lone screen has nothing beneath it to pop to, so the whole navigation controller goes;
    // with two screens, one is popped and one remains.
    if (navigation->viewControllers().size() <= 1) {
        navigation->dismissViewControllerAnimated(true);
    } else {
        navigation->popViewControllerAnimated(true);
    }
}

bool JVBaseVC::textFieldShouldChangeCharacters(ui::TextField& field, ui::TextRange, const std::string& replacement) {
    // Refusing the change keeps the line break out of the text. Just a lone "\n" counts as the
    // return key; longer text containing one is accepted.
    if (replacement != "\n") return true;
    field.resignFirstResponder();
    return false;
}
