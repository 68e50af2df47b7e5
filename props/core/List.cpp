/*
 * Reads one row whose fields cover several kinds of page, so a row may fill some and leave the
 * others empty or 0.
 */
#include "props/core/List.h"

#include "props/core/JsonModel.h"

List List::fromJson(const base::Value& json) {
    // good_id and id are separate keys, as are money and pay_money, and neither stands in for the
    // other. A missing is_buy reads as 0, just like one sent as 0. The two times are taken as
    // sent; nothing counts down here.
    return JsonModel::map(json,
                          JsonModel::field("good_id", &List::good_id),
                          JsonModel::field("lost_time", &List::lost_time),
                          JsonModel::field("money", &List::money),
                          JsonModel::field("pay_money", &List::pay_money),
                          JsonModel::field("good_name", &List::good_name),
                          JsonModel::field("good_desc", &List::good_desc),
                          JsonModel::field("is_buy", &List::is_buy),
                          JsonModel::field("refresh_time", &List::refresh_time),
                          JsonModel::field("is_get", &List::is_get),
                          JsonModel::field("content", &List::content),
                          JsonModel::field("id", &List::ID),
                          JsonModel::field("total_money", &List::total_money),
                          JsonModel::field("title", &List::title),
                          JsonModel::field("is_open", &List::is_open),
                          JsonModel::field("items", &List::items));
}
