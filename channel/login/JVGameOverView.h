#pragma once

#include "platform/ui/View.h"

// The full-screen notice that a minor's play time for the day has run out. It has
// no way to be dismissed and blocks the game beneath it. Built in code.
class JVGameOverView : public ui::View {
public:
    static constexpr char kTitle[] = "防沉迷提示";
    static constexpr char kMessage[] = "根据国家规定，未成年玩家每日在线时间受限。您今天的游戏时间已经到达上限。";

    explicit JVGameOverView(ui::Rect frame);
};
