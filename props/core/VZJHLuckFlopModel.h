#pragma once

#include "props/core/LFMenu_Info.h"
#include "props/core/PropsPageModel.h"

// The page model of the lucky-card flop game (menu 19).
using VZJHLuckFlopModel = PropsPageModel<LFMenu_Info>;
