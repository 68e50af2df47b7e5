#pragma once

#include "props/core/Menu_Info.h"
#include "props/core/PropsPageModel.h"

// The page model of the privilege pages (menus 3, 4, 5), the limit-buy page (7), the day-welfare
// page (9) and the large-bill page (18).
using VZJHPropsModel = PropsPageModel<Menu_Info>;
