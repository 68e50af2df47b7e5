#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"

// One game of the reservation lists. Fields take the reply's values under their
// own names (gid under "id"), read as ReplyValue::text: a value that is no text or
// number reads as the empty text. fuli holds the welfare tags that are texts or
// numbers and not empty, in order.
class JVSuOrderModel {
public:
    static std::shared_ptr<JVSuOrderModel> initWithDictionary(const base::Value& dic);
    // The models of the dictionaries of array, in order; nothing when it is no array.
    static std::vector<std::shared_ptr<JVSuOrderModel>> modelsWithArray(const base::Value* array);

    std::string gid;           // game id; not shown and not sent
    std::string pic1;          // icon address
    std::string welfare;       // first part of the info line
    std::string booking;       // not shown
    std::string box_discount;  // discount in the box app; shown when not empty
    std::string downloadnum;   // number of players
    std::string gamesize;
    std::string gamename;
    std::vector<std::string> fuli;  // welfare tags
};
