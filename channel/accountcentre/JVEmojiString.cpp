/*
 * Both conversions forward to the non-lossy ASCII codec; only decoding can report failure, by
 * returning none.
 */
#include "channel/accountcentre/JVEmojiString.h"

#include "platform/base/NonLossyAscii.h"

std::optional<std::string> JVEmojiString::emojiImage(std::string_view code) { return base::NonLossyAscii::decode(code); }

std::string JVEmojiString::emojiText(std::string_view characters) { return base::NonLossyAscii::encode(characters); }
