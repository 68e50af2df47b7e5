#pragma once

#include "props/core/RPMenu_Info.h"
#include "props/core/PropsPageModel.h"

// The page model of the resource cabinet (menu 11) and the sponsor VIP props (14).
using VZResourcesPropsModel = PropsPageModel<RPMenu_Info>;
