/*
 * Turns the server's sub-account list into models, one per object in the array. Callers need no
 * null or type test of their own, since such input gives an empty list.
 */
#include "channel/login/JVSubViewModel.h"

#include "channel/base/ReplyEnvelope.h"

JVSubViewModel JVSubViewModel::modelWithDic(const base::Value& dic) {
    JVSubViewModel model;
    model.xiaohao_id = ReplyEnvelope::text(&dic, "id");
    model.nickname = ReplyEnvelope::text(&dic, "nickname");
    model.username = ReplyEnvelope::text(&dic, "username");
    model.sign = ReplyEnvelope::text(&dic, "sign");
    model.login_time = ReplyEnvelope::text(&dic, "login_time");
    // flag is reached only for an object; for anything else the && stops early and lasttime is
    // false.
    model.lasttime = dic.is_object() && ReplyEnvelope::flag(dic, "lasttime");
    return model;
}

std::vector<JVSubViewModel> JVSubViewModel::modelsWithArray(const base::Value* array) {
    std::vector<JVSubViewModel> models;
    if (!array || !array->is_array()) return models;
    for (const base::Value& row : *array) {
        // Entries that are not objects are dropped, so an array of two objects and a number gives
        // two models.
        if (row.is_object()) models.push_back(modelWithDic(row));
    }
    return models;
}
