/*
 * Turns reply dictionaries into shared voucher rows: modelsWithArray hands each entry to
 * initWithDictionary, which fills the text fields and returns a blank model, not null, when given
 * no object.
 */
#include "channel/accountcentre/JVSuCouponModel.h"

#include "channel/base/ReplyValue.h"
#include "platform/base/Json.h"

std::shared_ptr<JVSuCouponModel> JVSuCouponModel::initWithDictionary(const base::Value& dic) {
    auto model = std::make_shared<JVSuCouponModel>();
    if (!dic.is_object()) return model;
    // Pairs a reply key with the field it fills, so one loop reads the plain texts. The two
    // amounts stay out because they go through amountText.
    const std::pair<const char*, std::string JVSuCouponModel::*> fields[] = {
        {"gamename", &JVSuCouponModel::gamename}, {"time", &JVSuCouponModel::time},
        {"cid", &JVSuCouponModel::cid},           {"is_get", &JVSuCouponModel::is_get},
        {"end_time", &JVSuCouponModel::end_time},
    };
    for (const auto& [key, member] : fields) (*model).*member = base::Json::text(base::find(dic, key)).value_or("");
    model->coupon_money = ReplyValue::amountText(dic, "coupon_money");
    model->pay_money = ReplyValue::amountText(dic, "pay_money");
    return model;
}

std::vector<std::shared_ptr<JVSuCouponModel>> JVSuCouponModel::modelsWithArray(const base::Value* array) {
    std::vector<std::shared_ptr<JVSuCouponModel>> models;
    if (!array || !array->is_array()) return models;
    // An entry that is no object still adds a blank row, so the result is as long as the array.
    for (const base::Value& entry : *array) models.push_back(initWithDictionary(entry));
    return models;
}

bool JVSuCouponModel::isGet() const { return base::boolValue(is_get); }
