#include "tests/fuzz/PropsPageFixture.h"

#include <vector>

#include "devserver/MenuSamples.h"
#include "platform/base/Device.h"
#include "platform/base/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/DesignScale.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "props/core/VZJHPropsGiftsViewModel.h"
#include "tests/fuzz/FuzzScreen.h"

namespace fuzz {

namespace {

using Kind = PropsPageRegistry::Kind;

// The taps of one input: enough for every view of a page and of its pop-ups to
// get its turn, few enough to keep an input short.
constexpr size_t kMaxTaps = 40;
// A confirm runs 1 s after the tap; a draw's spin and a flop's turn go on while
// the next taps come.
constexpr double kAfterTap = 1.2;
// The longest countdowns and games of a page (the infinite recharge's countdown
// and window) are over by then.
constexpr double kAfterPage = 12;

// Every menu of the devserver's samples, the questionnaire and a menu without a
// page of each kind, in landscape at sub-page 0.
std::vector<PropsPageFixture::Page> allPages() {
    const PropsPageRegistry& registry = PropsPageRegistry::standard();
    const std::string mallBase = registry.pageFor(Kind::Mall, true, "0").name;
    std::vector<PropsPageFixture::Page> pages;
    for (const std::string& menuId : MenuSamples::menuIds()) {
        const bool mall = registry.pageFor(Kind::Mall, true, menuId).name != mallBase;
        pages.push_back({mall ? Kind::Mall : Kind::Gifts, true, menuId, 0});
    }
    pages.push_back({Kind::Gifts, true, "9", 1});
    pages.push_back({Kind::Gifts, true, "1", 0});
    pages.push_back({Kind::Mall, true, "16", 0});
    return pages;
}

}  // namespace

void PropsPageFixture::SetUp() {
    PropsWidgetTest::SetUp();
    base::UserDefaults::standard().setObject(
        VZJHPropsGiftsViewModel::kExtraMenuArray,
        base::Value::array({{{"id", "211"}, {"title", "日常福利"}, {"menu_id", "9"}},
                            {{"id", "21"}, {"title", "问卷调查"}, {"menu_id", "9"}}}));
}

size_t PropsPageFixture::pageCount() const { return allPages().size(); }

PropsPageFixture::Page PropsPageFixture::pageOf(uint8_t selector) const {
    const std::vector<Page> pages = allPages();
    const size_t index = selector >> 1;
    Page page = pages[index % pages.size()];
    page.landscape = (selector & 1) == 0;
    // The sub-page (a privilege tier, a sub-menu) of the higher selectors.
    if (page.subViewIndex == 0) page.subViewIndex = static_cast<long>(index / pages.size());
    return page;
}

void PropsPageFixture::open(const Page& page, const base::Value& data) {
    page_ = page;
    base::DeviceInfo device = base::Device::current();
    device.screenWidth = page.landscape ? 667 : 375;
    device.screenHeight = page.landscape ? 375 : 667;
    base::Device::install(device);
    ui::Application::shared().setStatusBarOrientation(page.landscape ? ui::InterfaceOrientation::LandscapeRight
                                                                     : ui::InterfaceOrientation::Portrait);
    window_->setFrame(ui::Screen::bounds());
    pane_ = std::make_shared<PropsContentPane>(page.kind, page.landscape);
    const double height = page.landscape ? ui::DesignScale::L(pane_->designRowHeight())
                                         : ui::DesignScale::P(pane_->designRowHeight());
    pane_->tableView()->setFrame({0, 0, window_->bounds().width(), height});
    window_->addSubview(pane_->tableView());
    pane_->setUserInfo(role());
    rebind(data);
}

void PropsPageFixture::rebind(const base::Value& data) {
    auto viewModel = std::make_shared<VZJHPropsGiftsViewModel>();
    viewModel->setEventDataModelWithID(page_.menuId, data);
    if (page_.kind == Kind::Gifts) {
        pane_->bindViewWithEvent(page_.menuId, viewModel->mDict(), page_.subViewIndex);
    } else {
        pane_->bindViewWithEvent(page_.menuId, viewModel->mDict());
    }
    drain();
    paintScreen();
}

void PropsPageFixture::tapEverything(const std::function<void()>& afterTap) {
    fuzz::tapEverything(kMaxTaps, [this, &afterTap] {
        drain();
        if (afterTap) afterTap();
        advance(kAfterTap);
    });
    paintScreen();
}

void PropsPageFixture::close() {
    advance(kAfterPage);
    paintScreen();
    const std::vector<std::shared_ptr<ui::View>> left = window_->subviews();
    for (const auto& view : left) view->removeFromSuperview();
    pane_.reset();
    drain();
}

}  // namespace fuzz
