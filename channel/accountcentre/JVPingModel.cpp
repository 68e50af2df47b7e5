/*
 * Reads review and reply dictionaries into shared records, leniently: a missing field falls back
 * to its default, and an array entry that is no dictionary is skipped. The detail header's height
 * is worked out on demand from the text and cached in the record. A like changes the record in
 * place, so every holder of the pointer sees it.
 */
#include "channel/accountcentre/JVPingModel.h"

#include <limits>

#include "channel/base/ChannelStrings.h"
#include "platform/base/Json.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kHeadFontSize = 13;
// Both side margins of JVPingTwoHead together (2 * 16); this and the two values beside it must
// change with that view's constants.
constexpr double kHeadSideMargins = 32;
constexpr double kHeadFixedHeight = 147.5;

std::string text(const base::Value& dic, const char* key) { return base::Json::text(base::find(dic, key)).value_or(""); }
int64_t integer(const base::Value& dic, const char* key) { return base::Json::integer(base::find(dic, key)); }

}  // namespace

std::shared_ptr<JVPingModel> JVPingModel::initWithDictionary(const base::Value& dic) {
    auto model = std::make_shared<JVPingModel>();
    model->full_name = text(dic, "full_name");
    model->content = text(dic, "content");
    model->createtime = text(dic, "createtime");
    model->plpic = text(dic, "plpic");
    model->avatar = text(dic, "avatar");
    model->number_reply = integer(dic, "number_reply");
    model->good = integer(dic, "good");
    model->isgood = integer(dic, "isgood");
    model->level = integer(dic, "level");
    model->goldcoin = text(dic, "goldcoin");
    model->Id = integer(dic, "id");
    model->vippic = text(dic, "vippic");
    // Anything but an object leaves the default empty object, which the views take as no badge.
    if (const base::Value* pay = base::find(dic, "paypic"); pay && pay->is_object()) model->paypic = *pay;
    return model;
}

std::vector<std::shared_ptr<JVPingModel>> JVPingModel::modelsWithArray(const base::Value* array) {
    std::vector<std::shared_ptr<JVPingModel>> models;
    if (!array || !array->is_array()) return models;
    for (const base::Value& dic : *array) {
        if (dic.is_object()) models.push_back(initWithDictionary(dic));
    }
    return models;
}

double JVPingModel::headH() {
    // Zero means not measured yet, since a measured height includes 147.5. A later change of
    // content would not be measured again.
    if (headH_ != 0) return headH_;
    headH_ = ChannelStrings::getHeightWithText(content, ui::Screen::bounds().width() - kHeadSideMargins, kHeadFontSize) +
             kHeadFixedHeight;
    return headH_;
}

void JVPingModel::takeLike() {
    isgood = 1;
    if (good < std::numeric_limits<int64_t>::max()) good += 1;
}
