#pragma once

#include "channel/accountcentre/JVSuOrderVC.h"

// "我的预约": the games the player has reserved ("Sdkhome/mybookinglist"); the games
// list without its right bar button. Made with new and pushed by JVSuOrderVC. Main
// queue.
class JVSuMyOrderVC : public JVSuOrderVC {
public:
    JVSuMyOrderVC() : JVSuOrderVC(List{kMyOrderTitle, ChannelPaths::kSdkhomeMybookinglist, false}) {}
};
