#pragma once

#include <string>

#include "platform/base/Value.h"

// Deterministic sample replies of the props SDK's boot and pop-up requests, as the
// game-service server answers them: the enabled menus with the lucky gift after 5 s
// and the time-limited offer after 30 s and level ranges 1-12 and 20-30
// ("/report/boot"); an online report that asks for the infinite-recharge screen and
// the questionnaire invitation of theme 1 ("/report/online"); the level-reached
// offer ("/boot/level") and the invitation's gifts ("/question/index"). The
// devserver serves them; tests read them as sample replies.
class BootSamples {
public:
    static constexpr int kLuckSeconds = 5;
    static constexpr int kShopSeconds = 30;

    // The whole replies, code and msg included.
    static base::Value bootReply();
    static base::Value onlineReply();
    static base::Value levelReply();
    static base::Value questionReply(const std::string& themeId);
};
