/*
 * Builds the fixed emoji list while the shared instance is constructed: each two-digit ending is
 * completed to an escaped code, and each code is paired with its image text.
 */
#include "channel/accountcentre/JVStickerDataManager.h"

#include "channel/accountcentre/JVEmojiString.h"
#include "platform/base/Registry.h"

namespace {

// The last two hexadecimal digits of each code "\uD83D\uDExx", in keyboard order.
constexpr const char* kCodeEnds[] = {"20", "29", "32", "1E", "35", "30", "0B", "1D", "1C", "24", "0D", "12", "18",
                                     "1A", "37", "33", "03", "05", "22", "04", "0A", "01", "06", "2D", "28", "23",
                                     "21", "0C", "16", "25", "13", "0F", "2A", "31", "14", "2B", "09"};

}  // namespace

JVStickerDataManager& JVStickerDataManager::sharedInstance() {
    // The constructor is private, so std::make_shared could not reach it.
    return base::Registry::instance<JVStickerDataManager>(
        [] { return std::shared_ptr<JVStickerDataManager>(new JVStickerDataManager); });
}

JVStickerDataManager::JVStickerDataManager() {
    for (const std::string& code : dataSource()) allEmojis_.emplace_back(code, JVEmojiString::emojiImage(code));
}

const std::vector<std::string>& JVStickerDataManager::dataSource() {
    if (dataSource_.empty()) {
        for (const char* end : kCodeEnds) dataSource_.push_back(std::string("\\uD83D\\uDE") + end);
    }
    return dataSource_;
}
