/*
 * Maps one gift pack with its fixed and optional props from keys spelled like the members.
 * temporaryDic is not among them, so a newly read pack starts without the choices made on an
 * earlier copy; keeping them means carrying the map over.
 */
#include "props/core/TLList.h"

#include "props/core/JsonModel.h"

TLList TLList::fromJson(const base::Value& json) {
    return JsonModel::map(json,
                          JsonModel::field("good_id", &TLList::good_id),
                          JsonModel::field("gift_name", &TLList::gift_name),
                          JsonModel::field("gift_money", &TLList::gift_money),
                          JsonModel::field("is_buy", &TLList::is_buy),
                          JsonModel::field("optional_num", &TLList::optional_num),
                          JsonModel::field("is_all_fixed", &TLList::is_all_fixed),
                          JsonModel::field("fixed_gift", &TLList::fixed_gift),
                          JsonModel::field("optional_gift", &TLList::optional_gift));
}
