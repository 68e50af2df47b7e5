#pragma once

#include <memory>

class JVPingCell;
class JVPingTwoCell;
class JVPingTwoHead;

// The interface files of the game reviews, written as code: the nibs "JVPingCell",
// "JVPingTwoHead" and "JVPingTwoCell", and the review list as the scene "JVPingVC"
// of the storyboard "JVSuTabBarVC" (made with new; the strategy tab finds its
// "评论" page by that name). install() registers them; main queue.
class JVPingNibs {
public:
    static void install();

    static std::shared_ptr<::JVPingCell> JVPingCell();
    static std::shared_ptr<::JVPingTwoHead> JVPingTwoHead();
    static std::shared_ptr<::JVPingTwoCell> JVPingTwoCell();
};
