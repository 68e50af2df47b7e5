#include "sdkkit/LoginLife.h"

#include <algorithm>

void LoginLife::closeAtEnd(std::weak_ptr<const void> owner, std::function<void()> close) {
    std::vector<Closing>& closings = term_->closings;
    // What closed by itself needs no closing: a long login keeps only what shows.
    closings.erase(std::remove_if(closings.begin(), closings.end(),
                                  [](const Closing& closing) { return closing.owner.expired(); }),
                   closings.end());
    closings.push_back({std::move(owner), std::move(close)});
}

void LoginLife::end() {
    // The next login starts before anything closes, so a close that hands out a
    // mark or keeps a closing of its own does so for the next login; the term that
    // ends goes at once, and with it every mark made under it.
    const std::vector<Closing> closings = std::move(term_->closings);
    term_ = std::make_shared<Term>();
    // The other layers end theirs before anything of this one closes, so that no
    // closing finds another layer still in the login that ended.
    if (endListener_) endListener_();
    for (auto closing = closings.rbegin(); closing != closings.rend(); ++closing) {
        // The owner stays while it closes, whatever its close lets go of.
        if (const std::shared_ptr<const void> owner = closing->owner.lock(); owner && closing->close) closing->close();
    }
}
