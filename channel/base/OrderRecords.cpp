/*
 * Turns the reply's list into nested models of one class: the outer one carries only dataArray,
 * the inner ones only the fields of an item.
 */
#include "channel/base/OrderRecords.h"

#include "channel/base/ReplyEnvelope.h"

namespace {

OrderRecords item(const base::Value& element) {
    OrderRecords record;
    record.orderID = ReplyEnvelope::text(&element, "z");
    record.amount = ReplyEnvelope::text(&element, "b");
    record.Paytype = ReplyEnvelope::text(&element, "paytype");
    record.creatSinceTime = ReplyEnvelope::text(&element, "create_time");
    record.creatTime = ReplyEnvelope::text(&element, "d");
    return record;
}

}  // namespace

OrderRecords OrderRecords::responseWithDic(const base::Value& dic) {
    OrderRecords result;
    const base::Value* data = base::find(dic, "data");
    if (!data || !data->is_array()) return result;
    // Made before the loop, so an empty list gives an empty vector, while a reply without a list
    // gives no value.
    result.dataArray.emplace();
    for (const base::Value& element : *data) result.dataArray->push_back(item(element));
    return result;
}
