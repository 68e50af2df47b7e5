#pragma once

#include "props/core/BTMenu_Info.h"
#include "props/core/PropsPageModel.h"

// The page model of the turntable whose draws are earned by online time (menu 15).
using VZBugTurnTableModel = PropsPageModel<BTMenu_Info>;
