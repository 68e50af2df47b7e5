#pragma once

#include "props/core/WTMenu_Info.h"
#include "props/core/PropsPageModel.h"

// The page model of the welfare turntable (menu 12).
using VZTurnTablePropsModel = PropsPageModel<WTMenu_Info>;
