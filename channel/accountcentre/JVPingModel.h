#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Value.h"

// One game review or one reply to it, as the review lists send it: every field under
// its own name, the id under "id". Texts read as their text form (empty when
// missing), numbers as integers (0 when missing). The list and the detail share one
// record, so a like given in one shows in the other. Main queue.
class JVPingModel {
public:
    static std::shared_ptr<JVPingModel> initWithDictionary(const base::Value& dic);
    // The records of the dictionaries of array, in order; nothing when it is no array.
    static std::vector<std::shared_ptr<JVPingModel>> modelsWithArray(const base::Value* array);

    // The height of the detail header for this record: the text's height in the
    // 13-point system font at the screen width less 32, plus 147.5; measured on first
    // use and kept from then on.
    double headH();
    // A like the server took: liked, and one more like, staying at the largest count
    // (where any larger number of a reply is read) rather than wrapping round.
    void takeLike();

    std::string full_name;
    std::string content;
    std::string createtime;
    std::string plpic;
    std::string avatar;
    int64_t number_reply = 0;
    int64_t good = 0;     // like count
    int64_t isgood = 0;   // 1 once the player liked it
    int64_t level = 0;    // title level; below 1 no gold badge
    std::string goldcoin;
    int64_t Id = 0;
    std::string vippic;   // VIP badge address; empty hides the badge
    base::Value paypic = base::Value::object();  // pay badge; its "pic" is the address
    // Set while a like of this record waits for its reply, in whichever view sent it.
    bool likeInFlight = false;

private:
    double headH_ = 0;
};
