#pragma once

#include "props/core/OTMenu_Info.h"
#include "props/core/PropsPageModel.h"

// The page model of the online-time welfare (menu 8).
using VZOnlineTimeModel = PropsPageModel<OTMenu_Info>;
