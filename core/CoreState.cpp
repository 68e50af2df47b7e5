#include "core/CoreState.h"

void CoreState::beginLogin(const std::string& user) {
    if (super_user_id && *super_user_id != user) {
        endLogin();
        if (props) props->props_logout();
    }
    super_user_id = user;
}

void CoreState::endLogin() {
    super_user_id.reset();
    roleModel.reset();
    login_.end();
}
