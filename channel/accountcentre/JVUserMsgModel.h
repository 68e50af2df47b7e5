#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"

// One message of the message centre. msgId is the reply's "id" (sent back when the
// message is marked read); the texts are the reply's values under the keys of
// their names (a missing value reads as the empty text). The models are shared by
// the list and the read request, so marking one read shows in its row.
class JVUserMsgModel {
public:
    static std::shared_ptr<JVUserMsgModel> initWithDictionary(const base::Value& dic);
    // The models of the dictionaries of array, in order; nothing when it is no array.
    static std::vector<std::shared_ptr<JVUserMsgModel>> modelsWithArray(const base::Value* array);

    // Whether status reads as true ("1" read; "0" or missing unread).
    bool isRead() const;

    base::Value msgId;  // as the reply gave it; null when missing
    std::string status;
    std::string title;
    std::string content;
    std::string addtime;
    std::string url;
};
