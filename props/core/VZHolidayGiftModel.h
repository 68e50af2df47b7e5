#pragma once

#include "props/core/HGMenu_Info.h"
#include "props/core/PropsPageModel.h"

// The page model of the holiday welfare (menu 10).
using VZHolidayGiftModel = PropsPageModel<HGMenu_Info>;
