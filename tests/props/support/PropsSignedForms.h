#pragma once

#include <string>
#include <string_view>

#include "platform/base/Md5.h"
#include "platform/base/Percent.h"
#include "platform/base/Value.h"
#include "platform/net/FakeLoader.h"
#include "sdkkit/VZJSuperRoleModel.h"

namespace testsupport {

// The sign key and role the signed-request tests use: the three role ids all differ,
// so a field sent under the wrong name shows.
inline constexpr char kPropsSignKey[] = "0123456789abcdef0123456789abcdef";

inline VZJSuperRoleModel signedRequestRole() {
    VZJSuperRoleModel role;
    role.platform_id = "256";
    role.super_user_id = "9001";
    role.superrole_id = "R77";
    role.role_id = "g5";
    role.service_id = "s1";
    role.role_name = "张三 & Co";
    return role;
}

// The fields of a form request in order, percent-decoded.
inline base::Value decodedForm(const net::Request& request) {
    base::Value fields = base::Value::object();
    for (const auto& [key, value] : net::FakeLoader::formFields(request)) {
        fields[key] = base::percentDecode(value).value_or("<undecodable>");
    }
    return fields;
}

// The sign the game-service server computes over a signed form, as the server reads
// it: the operation fields (when the form has them), the role's platform and user
// ids, the platform role id, the game's role id, the server id, the game id, the
// remarks, the random, then the key.
inline std::string expectedPropsSign(const base::Value& form, std::string_view key = kPropsSignKey) {
    auto text = [&form](const char* name) { return base::describeKey(form, name); };
    std::string signed_;
    if (form.contains("menu_id")) signed_ += text("menu_id") + text("good_id");
    signed_ += text("platform_id") + text("super_user_id") + text("role_id") + text("player_id") + text("server_id") +
               text("game_id") + text("remarks") + text("random") + std::string(key);
    return base::Md5::hex(signed_);
}

}  // namespace testsupport
