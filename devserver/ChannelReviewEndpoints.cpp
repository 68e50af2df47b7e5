/*
 * Keeps a game's reviews and their replies in one vector, told apart by pid, and serves listing,
 * replying and liking from it. The constructor fills in the samples; commit appends to them and
 * good raises a review's like count. The two listing methods collect pointers to matching entries
 * and hand them to list, which cuts out a page and renders each entry through row. Position in the
 * vector is the order of posting, so entries must only be appended.
 */
#include "devserver/ChannelReviewEndpoints.h"

#include <algorithm>

#include "channel/base/ChannelPaths.h"
#include "platform/base/Format.h"
#include "platform/base/Json.h"

namespace {

using base::Value;

const char* const kAuthors[] = {"星河旅人", "剑心", "牧场主小白", "龙城少主", "山海客", "机甲迷"};
const char* const kTexts[] = {
    "画面很精致，打击感不错，新手引导也很清楚，推荐！",
    "活动福利挺多的，每天上线领一领就够用了。",
    "副本难度适中，组队玩更有意思，希望多出点新地图。",
    "充值返利给力，客服回复也快，点个赞。",
    "剧情有点长，不过配音很用心，整体体验很好。",
};

std::string text(const Value& params, const char* key) { return base::Json::text(base::find(params, key)).value_or(""); }

Value refusal(const std::string& message) { return {{"a", 0}, {"b", message}}; }

}  // namespace

// Reviews get ids 1 to 13, the replies to the newest 14 to 25, and the pairs of replies 26 to 33.
// The reviews must come first, because the later loops take their ids from the front of the
// vector.
ChannelReviewEndpoints::ChannelReviewEndpoints() {
    for (int i = 0; i < kReviews; ++i) {
        // The remainders vary the samples: i = 5 gives level 1, 35 % 23 = 12 likes and neither
        // badge, i = 10 gives level 2, 1 like and both badges.
        reviews_.push_back({nextId_++, kAuthors[i % std::size(kAuthors)], kTexts[i % std::size(kTexts)],
                            base::format("2026-12-%02d 1%d:2%d", 1 + i, i % 10, i % 10), i % 4, (i * 7) % 23,
                            i % 3 == 1, i % 4 == 2, 0});
    }
    const int64_t first = reviews_.back().id;  // the newest review is listed first by time
    for (int i = 0; i < kRepliesOfFirst; ++i) {
        reviews_.push_back({nextId_++, kAuthors[(i + 2) % std::size(kAuthors)], base::format("第%d条回复：同意楼主的看法。", i + 1),
                            base::format("2026-12-14 0%d:1%d", i % 10, i % 10), 0, 0, i % 5 == 0, false, first});
    }
    // Picks ids 1, 4, 7 and 10. The bound leaves out index 12, the newest review, which already
    // has its twelve replies.
    for (int i = 0; i < kReviews - 1; i += 3) {
        for (int n = 0; n < 2; ++n) {
            // The parent's id is copied into the new entry before push_back can move the vector's
            // storage.
            reviews_.push_back({nextId_++, kAuthors[(i + n) % std::size(kAuthors)], "说得对，我也这么觉得。",
                                "2026-12-14 09:30", 0, 0, false, false, reviews_[static_cast<size_t>(i)].id});
        }
    }
}

bool ChannelReviewEndpoints::serves(const std::string& path) {
    return path == ChannelPaths::kSdkcommentsGet || path == ChannelPaths::kSdkcommentsListscomments ||
           path == ChannelPaths::kSdkcommentsCommit || path == ChannelPaths::kSdkcommentsGood;
}

Value ChannelReviewEndpoints::answer(const std::string& path, const Value& params, const std::optional<std::string>& user) {
    if (path == ChannelPaths::kSdkcommentsGet) return reviews(params, user);
    if (path == ChannelPaths::kSdkcommentsListscomments) return replies(params, user);
    if (path == ChannelPaths::kSdkcommentsCommit) return commit(params, user);
    // Any path not matched above is taken as a like, so callers should ask serves first.
    return good(params, user);
}

Value ChannelReviewEndpoints::row(const Review& review, const std::optional<std::string>& user) const {
    // The count test comes first because at throws for a user who has liked nothing yet.
    const bool liked = user && likes_.count(*user) && likes_.at(*user).count(review.id);
    // Counted afresh for each row, so a posted reply shows up without a stored total to maintain.
    const auto replies = std::count_if(reviews_.begin(), reviews_.end(), [&](const Review& r) { return r.pid == review.id; });
    return {{"id", review.id},
            {"full_name", review.author},
            {"content", review.content},
            {"createtime", review.time},
            {"plpic", ""},
            {"avatar", ""},
            {"number_reply", replies},
            {"good", review.good},
            {"isgood", liked ? 1 : 0},
            {"level", review.level},
            {"goldcoin", review.level * 100},
            {"vippic", review.vip ? "vip.png" : ""},
            {"paypic", review.pay ? Value{{"pic", "pay.png"}} : Value::object()}};
}

// The pointers in rows lead into reviews_, so nothing may be appended until the page is built; the
// listing methods are const and keep to that.
Value ChannelReviewEndpoints::list(const Value& params, std::vector<const Review*> rows,
                                   const std::optional<std::string>& user) const {
    const int64_t asked = std::max<int64_t>(1, base::integerValue(text(params, "pagecode")));
    // Rounds up: 13 rows make 2 pages, and no rows make 0.
    const int64_t total = (static_cast<int64_t>(rows.size()) + kPageSize - 1) / kPageSize;
    Value lists = Value::array();
    // Page 2 of 13 rows covers indexes 10 to 12. Page 3 starts at 20, gives an empty list and is
    // still reported as now_page 3.
    for (int64_t i = (asked - 1) * kPageSize; i < std::min<int64_t>(asked * kPageSize, static_cast<int64_t>(rows.size()));
         ++i) {
        lists.push_back(row(*rows[static_cast<size_t>(i)], user));
    }
    return {{"a", 1}, {"b", "获取成功"}, {"c", {{"lists", std::move(lists)}, {"now_page", asked}, {"total_page", total}}}};
}

Value ChannelReviewEndpoints::reviews(const Value& params, const std::optional<std::string>& user) const {
    std::vector<const Review*> rows;
    // Walking backwards puts the latest post first; the time texts play no part in the order.
    for (auto it = reviews_.rbegin(); it != reviews_.rend(); ++it) {
        if (it->pid == 0) rows.push_back(&*it);
    }
    if (base::integerValue(text(params, "px")) == 1) {
        // A stable sort keeps the newest first among equal likes, so a fresh review with 0 likes
        // comes before sample review 1, which also has 0.
        std::stable_sort(rows.begin(), rows.end(), [](const Review* a, const Review* b) { return a->good > b->good; });
    }
    return list(params, std::move(rows), user);
}

Value ChannelReviewEndpoints::replies(const Value& params, const std::optional<std::string>& user) const {
    const int64_t of = base::integerValue(text(params, "comments_id"));
    std::vector<const Review*> rows;
    for (const Review& review : reviews_) {
        // Reviews themselves carry pid 0, so without the second test a comments_id of 0 would list
        // them all as replies.
        if (review.pid == of && of != 0) rows.push_back(&review);
    }
    return list(params, std::move(rows), user);
}

Value ChannelReviewEndpoints::commit(const Value& params, const std::optional<std::string>& user) {
    if (!user) return refusal("用户不存在");
    const std::string content = text(params, "content");
    if (content.empty()) return refusal("评论内容不能为空");
    const int64_t pid = base::integerValue(text(params, "pid"));
    // Only a review can be answered, not a reply, so threads stay one level deep. A pid of 0 posts
    // a new review and skips this requirement.
    const bool known = std::any_of(reviews_.begin(), reviews_.end(), [&](const Review& r) { return r.id == pid && r.pid == 0; });
    if (pid != 0 && !known) return refusal("评论不存在");
    reviews_.push_back({nextId_++, *user, content, "2026-12-14 12:00", 0, 0, false, false, pid});
    return {{"a", 1}, {"b", pid != 0 ? "回复成功" : "评论成功"}};
}

Value ChannelReviewEndpoints::good(const Value& params, const std::optional<std::string>& user) {
    if (!user) return refusal("用户不存在");
    const int64_t id = base::integerValue(text(params, "comments_id"));
    // Looked up before likes_ is touched, so no like is recorded for an unknown id. Replies can't
    // be liked and get the same refusal.
    auto found = std::find_if(reviews_.begin(), reviews_.end(), [&](const Review& r) { return r.id == id && r.pid == 0; });
    if (found == reviews_.end()) return refusal("评论不存在");
    // insert reports false when the id is already in the user's set, so a repeated like is refused
    // before the count goes up.
    if (!likes_[*user].insert(id).second) return refusal("您已经点过赞了");
    ++found->good;
    return {{"a", 1}, {"b", "点赞成功"}};
}
