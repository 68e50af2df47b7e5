#pragma once

#include "props/core/STMenu_Info.h"
#include "props/core/PropsPageModel.h"

// The page model of the super turntable (menu 13).
using VZSuperTurnTableModel = PropsPageModel<STMenu_Info>;
