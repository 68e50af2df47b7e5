/*
 * Turns the sub-account list of a reply into models, copying the texts through a table that pairs
 * each key with a member. Input of the wrong shape gives a blank model or an empty list instead of
 * a failure.
 */
#include "channel/accountcentre/JVSuSubNameModel.h"

#include "platform/base/Json.h"

std::shared_ptr<JVSuSubNameModel> JVSuSubNameModel::initWithDictionary(const base::Value& dic) {
    auto model = std::make_shared<JVSuSubNameModel>();
    if (!dic.is_object()) return model;
    const std::pair<const char*, std::string JVSuSubNameModel::*> fields[] = {
        {"rolename", &JVSuSubNameModel::rolename}, {"zonename", &JVSuSubNameModel::zonename},
        {"rolelevel", &JVSuSubNameModel::rolelevel}, {"lasttime", &JVSuSubNameModel::lasttime},
        {"nickname", &JVSuSubNameModel::nickname}, {"username", &JVSuSubNameModel::username},
    };
    // A further text needs only its own pair in the table above.
    for (const auto& [key, member] : fields) (*model).*member = base::Json::text(base::find(dic, key)).value_or("");
    return model;
}

std::vector<std::shared_ptr<JVSuSubNameModel>> JVSuSubNameModel::modelsWithArray(const base::Value* array) {
    std::vector<std::shared_ptr<JVSuSubNameModel>> models;
    if (!array || !array->is_array()) return models;
    // An entry that is no object still adds a blank model, so positions match those in the array.
    for (const base::Value& entry : *array) models.push_back(initWithDictionary(entry));
    return models;
}

bool JVSuSubNameModel::isLastUsed() const { return base::boolValue(lasttime); }
