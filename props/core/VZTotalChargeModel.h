#pragma once

#include "props/core/TCMenu_Info.h"
#include "props/core/PropsPageModel.h"

// The page model of the total-charge tiers (menu 6).
using VZTotalChargeModel = PropsPageModel<TCMenu_Info>;
