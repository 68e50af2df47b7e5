#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Value.h"

// Deterministic sample content of every props menu kind, as the game-service
// server's "/newmenu/index" answers it in its "data" object: the header every page
// carries and a menu_info of the kind's own shape. The devserver serves them; tests
// and benchmarks read them as sample replies.
class MenuSamples {
public:
    // The menu ids that have a page of their own, in order.
    static const std::vector<std::string>& menuIds();
    // The data object of the menu; a bare header for a menu id without a page.
    static base::Value data(std::string_view menuId);
};
