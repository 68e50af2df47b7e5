#pragma once

#include "props/core/IRMenu_Info.h"
#include "props/core/PropsPageModel.h"

// The page model of the infinite-recharge game (menu 20).
using VZJHInfiniteRechargeModel = PropsPageModel<IRMenu_Info>;
