/*
 * Opens the account centre's second tab and keeps its controller in welfare, which showSegment and
 * page then use. A test therefore calls openWelfare before either of them.
 */
#include "tests/channel/support/ChannelWelfareTest.h"

#include "channel/accountcentre/JVRefreshViewController.h"
#include "platform/ui/NavigationController.h"
#include "tests/channel/support/ListPaging.h"
#include "tests/support/UiTest.h"

namespace testsupport {

std::shared_ptr<JVSuWelfareVC> ChannelWelfareTest::openWelfare() {
    openCentre();
    centre->setSelectedIndex(1);
    drain();
    gameWindow->layoutIfNeeded();
    auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(centre->viewControllers().at(1));
    // Stays null when the tab is not a navigation controller or its first screen has another type,
    // so a test can check the returned pointer.
    welfare = navigation ? std::dynamic_pointer_cast<JVSuWelfareVC>(navigation->viewControllers().front()) : nullptr;
    return welfare;
}

void ChannelWelfareTest::showSegment(size_t index) {
    // Segment tags are consecutive: index 2 is the view tagged kFirstSegmentTag + 2.
    tap(welfare->topView()->viewWithTag(JVSuWelfareVC::kFirstSegmentTag + static_cast<int>(index)));
    advance(1);
    gameWindow->layoutIfNeeded();
}

void ChannelWelfareTest::loadMore(JVRefreshViewController& screen) {
    scrollToEnd(screen);
    drain();
}

ui::RefreshComponent::State ChannelWelfareTest::footerState(JVRefreshViewController& screen) {
    return footerStateOf(screen);
}

base::Value ChannelWelfareTest::listsPage(const base::Value& rows, int nowPage, int totalPage) {
    return {{"lists", rows}, {"now_page", nowPage}, {"total_page", totalPage}};
}

}  // namespace testsupport
