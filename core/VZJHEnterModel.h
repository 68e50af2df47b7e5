#pragma once

#include <optional>
#include <string>

#include "platform/base/Value.h"

// One sub-account of the "/usertrumpet/index" reply, as the sub-account chooser
// lists it. The token is a credential: it goes back to the core only, never into a
// log or a description.
class VZJHEnterModel {
public:
    // The entry's texts under the members' names; a missing one stays none.
    static VZJHEnterModel fromJson(const base::Value& json);

    std::optional<std::string> role_name;
    std::optional<std::string> service_name;
    std::optional<std::string> super_user_id;
    std::optional<std::string> token;
};
