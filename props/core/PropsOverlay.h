#pragma once

#include "platform/ui/MessageOverlay.h"

// The props SDK's own progress-and-message overlay, for the short messages of its
// checks and of replies with code "400". Made on first use; lives for the process.
ui::MessageOverlay& propsMessageOverlay();
