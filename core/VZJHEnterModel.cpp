/*
 * Copies four texts of one reply entry into a model, looking each up separately, so one missing
 * text leaves the others intact.
 */
#include "core/VZJHEnterModel.h"

#include "platform/base/Json.h"

VZJHEnterModel VZJHEnterModel::fromJson(const base::Value& json) {
    VZJHEnterModel model;
    model.role_name = base::Json::text(base::find(json, "role_name"));
    model.service_name = base::Json::text(base::find(json, "service_name"));
    model.super_user_id = base::Json::text(base::find(json, "super_user_id"));
    model.token = base::Json::text(base::find(json, "token"));
    return model;
}
