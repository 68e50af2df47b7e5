#pragma once

#include "props/core/TLMenu_Info.h"
#include "props/core/PropsPageModel.h"

// The page model of the time-limited gifts (menu 2).
using VZTimeLimitGiftModel = PropsPageModel<TLMenu_Info>;
