#include "channel/accountcentre/JVSuWelfareVC.h"

#include <cmath>

#include "channel/accountcentre/JVActivityVC.h"
#include "channel/base/JVImage.h"
#include "channel/base/ShareVale.h"
#include "channel/login/HVJHelperBtn.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SceneFactory.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr char kStoryboard[] = "JVSuTabBarVC";
const char* const kTitles[] = {"福利", "活动", "礼包", "开服"};

// The page the scroll view shows now.
size_t pageInView(const ui::ScrollView& scrollView) {
    const double width = scrollView.width();
    if (width <= 0) return 0;
    return static_cast<size_t>(std::max(0.0, std::floor(scrollView.contentOffset().x / width)));
}

}  // namespace

void JVSuWelfareVC::viewDidLoad() { _initUI(); }

void JVSuWelfareVC::viewWillLayoutSubviews() {
    const double width = view()->width();
    topView()->setFrame({32, kTopGap, std::max(0.0, width - 64), kSegmentHeight});
    const auto& segments = topView()->subviews();
    const double segmentWidth = topView()->width() / static_cast<double>(std::max<size_t>(1, segments.size()));
    for (size_t i = 0; i < segments.size(); ++i)
        segments[i]->setFrame({segmentWidth * static_cast<double>(i), 0, segmentWidth, kSegmentHeight});
    const auto& pages = scrollView();
    const double y = topView()->bottom() + kTopGap;
    pages->setFrame({0, y, width, std::max(0.0, view()->height() - y)});
    const auto& children = childViewControllers();
    pages->setContentSize({width * static_cast<double>(children.size()), 0});
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->isViewLoaded())
            children[i]->view()->setFrame({width * static_cast<double>(i), 0, width, pages->height()});
    }
    if (auto selected = nowBtn.lock(); selected && !pages->isDragging() && !pages->isDecelerating())
        pages->setContentOffset({width * (selected->tag() - kFirstSegmentTag), 0});
}

void JVSuWelfareVC::_initUI() {
    navigationItem()->setTitle("福利");
    navigationItem()->setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(backBtn()));
    view()->setBackgroundColor(ui::Color::fromHex("#F9F9F9"));
    view()->addSubview(topView());
    addVcs();
    view()->addSubview(scrollView());
}

void JVSuWelfareVC::addVcs() {
    addChildViewController(ui::SceneFactory::instantiateViewController(kStoryboard, "JVWelfareVC"));
    addChildViewController(std::make_shared<JVActivityVC>());
    addChildViewController(ui::SceneFactory::instantiateViewController(kStoryboard, "JVGiftVC"));
    addChildViewController(ui::SceneFactory::instantiateViewController(kStoryboard, "JVServerVC"));
}

const std::shared_ptr<ui::View>& JVSuWelfareVC::topView() {
    if (topView_) return topView_;
    const double width = std::max(0.0, view()->width() - 64);
    topView_ = std::make_shared<ui::View>(ui::Rect{32, kTopGap, width, kSegmentHeight});
    topView_->setCenter({view()->width() / 2, topView_->center().y});
    topView_->setBackgroundColor(ui::Color::white());
    topView_->layer().borderWidth = 1;
    topView_->layer().borderColor = ui::Color::fromHex(kSelectedColor);
    topView_->layer().cornerRadius = kSegmentHeight / 2;
    topView_->setClipsToBounds(true);
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    const double segmentWidth = width / 4;
    for (int i = 0; i < 4; ++i) {
        auto button = std::make_shared<ui::Button>(ui::Rect{segmentWidth * i, 0, segmentWidth, kSegmentHeight});
        button->setTitle(kTitles[i]);
        button->setTag(kFirstSegmentTag + i);
        button->titleLabel()->setFont(ui::Font::systemFont(14));
        button->setTitleColor(ui::Color::fromHex("#333333"));
        button->setTitleColor(ui::Color::white(), ui::kControlStateSelected);
        button->setBackgroundImage(JVImage::imageWithColor(ui::Color::white()));
        button->setBackgroundImage(JVImage::imageWithColor(ui::Color::fromHex(kSelectedColor)),
                                   ui::kControlStateSelected);
        button->addTarget(
            [weak](ui::Control& sender) {
                if (auto self = std::static_pointer_cast<JVSuWelfareVC>(weak.lock()))
                    self->doBtnClick(static_cast<ui::Button&>(sender));
            },
            ui::kControlEventTouchUpInside);
        topView_->addSubview(button);
        if (i == 0) {
            button->setSelected(true);
            nowBtn = button;
        }
    }
    return topView_;
}

const std::shared_ptr<ui::ScrollView>& JVSuWelfareVC::scrollView() {
    if (scrollView_) return scrollView_;
    const double y = topView()->bottom() + kTopGap;
    // The tab bar lies outside this screen's view, so the pages reach its bottom.
    scrollView_ = std::make_shared<ui::ScrollView>(
        ui::Rect{0, y, view()->width(), std::max(0.0, view()->height() - y)});
    scrollView_->setContentSize({4 * view()->width(), 0});
    scrollView_->setPagingEnabled(true);
    scrollView_->setBounces(false);
    scrollView_->setShowsHorizontalScrollIndicator(false);
    scrollView_->setBackgroundColor(ui::Color::clear());
    scrollView_->setDelegate(std::static_pointer_cast<JVSuWelfareVC>(shared_from_this()));
    scrollViewDidEndScrollingAnimation(*scrollView_);
    return scrollView_;
}

const std::shared_ptr<ui::Button>& JVSuWelfareVC::backBtn() {
    if (backBtn_) return backBtn_;
    backBtn_ = std::make_shared<ui::Button>(ui::Rect{0, 0, 25, 25});
    backBtn_->setImage(JVImage::sdkImageNamed("JV_nav_back.png"));
    backBtn_->setAccessibilityIdentifier("JVSuWelfareVC.backBtn");
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    backBtn_->addTarget(
        [weak](ui::Control&) {
            if (auto self = std::static_pointer_cast<JVSuWelfareVC>(weak.lock())) self->goBack();
        },
        ui::kControlEventTouchUpInside);
    return backBtn_;
}

void JVSuWelfareVC::doBtnClick(ui::Button& sender) {
    auto previous = nowBtn.lock();
    if (previous.get() == &sender) return;
    sender.setSelected(true);
    if (previous) previous->setSelected(false);
    nowBtn = std::static_pointer_cast<ui::Button>(sender.shared_from_this());
    const auto& pages = scrollView();
    pages->setContentOffset({pages->width() * (sender.tag() - kFirstSegmentTag), pages->contentOffset().y}, true);
}

void JVSuWelfareVC::goBack() {
    auto navigation = navigationController();
    if (!navigation) return;
    navigation->dismissViewControllerAnimated(true, [] {
        if (!ShareVale::sharedInstance().isHideSuspend()) HVJHelperBtn::show();
    });
}

void JVSuWelfareVC::scrollViewDidEndScrollingAnimation(ui::ScrollView& pages) {
    const size_t index = pageInView(pages);
    const auto& children = childViewControllers();
    if (index >= children.size() || children[index]->isViewLoaded()) return;
    const auto& page = children[index];
    page->view()->setFrame({pages.contentOffset().x, 0, pages.width(), pages.height()});
    pages.addSubview(page->view());
}

void JVSuWelfareVC::scrollViewDidEndDecelerating(ui::ScrollView& pages) {
    scrollViewDidEndScrollingAnimation(pages);
    const int tag = static_cast<int>(pageInView(pages)) + kFirstSegmentTag;
    if (auto segment = std::dynamic_pointer_cast<ui::Button>(topView()->viewWithTag(tag))) doBtnClick(*segment);
}
