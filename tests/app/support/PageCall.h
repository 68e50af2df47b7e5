#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace testsupport {

// The {action, data} object that a page call of the game shell (ViewController::
// callJS) hands to the page's CallbackFromIOS, read from the script's string literal
// as a script engine reads it; no value when the script holds no such call.
std::optional<base::Value> pageCallArgument(const std::string& script);

// The arguments of the page calls among scripts, in order; a JSON null stands for
// a script that holds none.
std::vector<base::Value> pageCallArguments(const std::vector<std::string>& scripts);

}  // namespace testsupport
