#pragma once

#include "channel/accountcentre/JVSuSegmentPagesVC.h"

// The account centre's fourth tab, "攻略": two pages, the strategy articles
// (JVStrategyVC) and the game's reviews ("评论"), under a segment control 240 points
// wide. Registered as the scene "JVSuStrategyVC" of the storyboard "JVSuTabBarVC",
// where the shell finds its tab screen. Main queue.
class JVSuStrategyVC : public JVSuSegmentPagesVC {
public:
    static constexpr double kControlWidth = 240;

    JVSuStrategyVC() : JVSuSegmentPagesVC(Segments{"攻略", {"攻略", "评论"}, kControlWidth}) {}

    // The article list, made with new, then the review list: the scene "JVPingVC"
    // of the storyboard, a placeholder titled "评论" while there is none.
    void addVcs() override;
};
