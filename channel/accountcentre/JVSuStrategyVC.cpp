/*
 * Adds the two pages in the order of their titles, which the base class matches by index.
 */
#include "channel/accountcentre/JVSuStrategyVC.h"

#include "channel/accountcentre/JVStrategyVC.h"
#include "channel/accountcentre/JVSuTabBarVC.h"

void JVSuStrategyVC::addVcs() {
    addChildViewController(std::make_shared<JVStrategyVC>());
    addChildViewController(JVSuTabBarVC::tabScreen("JVPingVC", "评论"));
}
