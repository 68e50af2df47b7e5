#include "props/core/PropsOverlay.h"

ui::MessageOverlay& propsMessageOverlay() {
    static ui::MessageOverlay* overlay = new ui::MessageOverlay();  // never destroyed, so exit order cannot matter
    return *overlay;
}
