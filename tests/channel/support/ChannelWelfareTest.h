#pragma once

#include <memory>

#include "channel/accountcentre/JVSuWelfareVC.h"
#include "platform/base/Value.h"
#include "platform/ui/RefreshComponent.h"
#include "tests/channel/support/ChannelCentreTest.h"

class JVRefreshViewController;

namespace testsupport {

// The fixture of the Welfare tab's tests: the account centre opened on its Welfare
// tab, whose first page (the welfare page) has sent its request.
class ChannelWelfareTest : public ChannelCentreTest {
protected:
    // Opens the centre and selects the Welfare tab.
    std::shared_ptr<JVSuWelfareVC> openWelfare();
    // The page of segment index, as the container holds it.
    template <typename T>
    std::shared_ptr<T> page(size_t index) const {
        return std::dynamic_pointer_cast<T>(welfare->childViewControllers().at(index));
    }
    // Taps the segment of index and lets its scrolling end.
    void showSegment(size_t index);
    // Scrolls the list to its end, as a player would to load more.
    void loadMore(JVRefreshViewController& screen);
    static ui::RefreshComponent::State footerState(JVRefreshViewController& screen);
    // A list page without status.
    static base::Value listsPage(const base::Value& rows, int nowPage, int totalPage);

    std::shared_ptr<JVSuWelfareVC> welfare;
};

}  // namespace testsupport
