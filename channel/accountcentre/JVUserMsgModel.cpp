/*
 * Turns the message dictionaries of a reply into models, reading leniently: a missing value leaves
 * a default and never drops the message.
 */
#include "channel/accountcentre/JVUserMsgModel.h"

#include "platform/base/Json.h"

std::shared_ptr<JVUserMsgModel> JVUserMsgModel::initWithDictionary(const base::Value& dic) {
    auto model = std::make_shared<JVUserMsgModel>();
    if (!dic.is_object()) return model;
    // A number and a string both keep their type, because the id is sent back as it came; a value
    // of another type leaves msgId null.
    if (const base::Value* id = base::find(dic, "id"); id && (id->is_number() || id->is_string())) model->msgId = *id;
    const std::pair<const char*, std::string JVUserMsgModel::*> fields[] = {
        {"status", &JVUserMsgModel::status},   {"title", &JVUserMsgModel::title}, {"content", &JVUserMsgModel::content},
        {"addtime", &JVUserMsgModel::addtime}, {"url", &JVUserMsgModel::url},
    };
    for (const auto& [key, member] : fields) (*model).*member = base::Json::text(base::find(dic, key)).value_or("");
    return model;
}

std::vector<std::shared_ptr<JVUserMsgModel>> JVUserMsgModel::modelsWithArray(const base::Value* array) {
    std::vector<std::shared_ptr<JVUserMsgModel>> models;
    if (!array || !array->is_array()) return models;
    // An entry that is no dictionary still adds an empty model, so there is one model per entry
    // and positions match the reply.
    for (const base::Value& entry : *array) models.push_back(initWithDictionary(entry));
    return models;
}

bool JVUserMsgModel::isRead() const { return base::boolValue(status); }
