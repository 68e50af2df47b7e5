#include "core/CoreOverlay.h"

ui::MessageOverlay& coreMessageOverlay() {
    static ui::MessageOverlay* overlay = new ui::MessageOverlay();  // never destroyed, so exit order cannot matter
    return *overlay;
}
