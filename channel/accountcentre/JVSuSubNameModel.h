#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"

// One sub-account ("小号") of the logged-in account for this game, as the
// sub-account list gives it: its names, its last-used mark and the last role
// played on it. Every text is the reply's value under the key of its name (a
// missing value reads as the empty text). isShow is the row's own state: whether
// its role details are shown; a new model starts collapsed.
class JVSuSubNameModel {
public:
    static std::shared_ptr<JVSuSubNameModel> initWithDictionary(const base::Value& dic);
    // The models of the dictionaries of array, in order; nothing when it is no array.
    static std::vector<std::shared_ptr<JVSuSubNameModel>> modelsWithArray(const base::Value* array);

    // Whether lasttime reads as true (a time stamp does, "" and "0" do not).
    bool isLastUsed() const;

    std::string rolename;
    std::string zonename;
    std::string rolelevel;
    std::string lasttime;
    std::string nickname;  // the name the player gives
    std::string username;  // the sub-account's account name
    bool isShow = false;
};
