#include "channel/accountcentre/JVStickerKeyboard.h"

#include "platform/ui/Screen.h"

JVStickerKeyboard::JVStickerKeyboard(ui::Rect frame) : View(frame) {}

double JVStickerKeyboard::heightThatFits() { return 211 + ui::Screen::safeAreaInsets().bottom; }
