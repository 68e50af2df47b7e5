/*
 * Turns reply values into game models, one at a time or as a whole array. Neither way fails on bad
 * input: a missing or mistyped value gives an empty field, model or list, never a null model.
 */
#include "channel/accountcentre/JVSuOrderModel.h"

#include "channel/base/ReplyValue.h"

std::shared_ptr<JVSuOrderModel> JVSuOrderModel::initWithDictionary(const base::Value& dic) {
    auto model = std::make_shared<JVSuOrderModel>();
    if (!dic.is_object()) return model;
    // Pairs each reply key with the member it fills, so a new text field needs just one more row
    // here.
    const std::pair<const char*, std::string JVSuOrderModel::*> fields[] = {
        {"id", &JVSuOrderModel::gid},
        {"pic1", &JVSuOrderModel::pic1},
        {"welfare", &JVSuOrderModel::welfare},
        {"booking", &JVSuOrderModel::booking},
        {"box_discount", &JVSuOrderModel::box_discount},
        {"downloadnum", &JVSuOrderModel::downloadnum},
        {"gamesize", &JVSuOrderModel::gamesize},
        {"gamename", &JVSuOrderModel::gamename},
    };
    for (const auto& [key, member] : fields) (*model).*member = ReplyValue::text(dic, key);
    if (const base::Value* tags = base::find(dic, "fuli"); tags && tags->is_array()) {
        // A tag that is no text (null, an object, a list) or says nothing is no tag:
        // the next one takes its place.
        for (const base::Value& tag : *tags) {
            if (std::string text = ReplyValue::text(&tag); !text.empty()) model->fuli.push_back(std::move(text));
        }
    }
    return model;
}

std::vector<std::shared_ptr<JVSuOrderModel>> JVSuOrderModel::modelsWithArray(const base::Value* array) {
    std::vector<std::shared_ptr<JVSuOrderModel>> models;
    if (!array || !array->is_array()) return models;
    // An entry that is no object still gives an empty model, so the result has as many models as
    // the array has entries.
    for (const base::Value& entry : *array) models.push_back(initWithDictionary(entry));
    return models;
}
