#pragma once

#include <string>
#include <vector>

#include "channel/accountcentre/JVEmoji.h"

// The emoji keyboard's fixed emoji: 37 escaped codes of U+1F6xx faces and the
// emoji made from them. One instance for the process, made on first use. Main
// thread.
class JVStickerDataManager {
public:
    static JVStickerDataManager& sharedInstance();

    // The escaped codes in keyboard order.
    const std::vector<std::string>& dataSource();
    const std::vector<JVEmoji>& allEmojis() const { return allEmojis_; }

private:
    JVStickerDataManager();

    std::vector<std::string> dataSource_;
    std::vector<JVEmoji> allEmojis_;
};
