#pragma once

#include "channel/accountcentre/JVSuSegmentPagesVC.h"

// The account centre's second tab, "福利": a pill-shaped segment control of four
// titles ("福利", "活动", "礼包", "开服") above a horizontally paging scroll view with
// one page per segment: the welfare page, the activity list, the gift-pack list and
// the server-opening list. Each page is built the first time it comes into view
// (after the scrolling animation a segment starts, or a swipe), which starts its
// first request; a page seen before stays as it is. The back button closes the
// whole account centre. Made in code; the shell finds it in the storyboard
// "JVSuTabBarVC" as "JVSuWelfareVC". Main queue.
class JVSuWelfareVC : public JVSuSegmentPagesVC {
public:
    static constexpr double kTopGap = kControlTop;  // above the segment control and between it and the pages
    static constexpr double kSegmentHeight = kControlHeight;
    static_assert(kControlTop == kPagesGap);

    JVSuWelfareVC() : JVSuSegmentPagesVC(Segments{"福利", {"福利", "活动", "礼包", "开服"}, std::nullopt}) {}

    // The four pages as children, in segment order.
    void addVcs() override;
};
