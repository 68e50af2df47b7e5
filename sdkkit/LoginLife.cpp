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
    // mark or keeps a closing of its own does so for the next login.
    const std::shared_ptr<Term> ended = std::exchange(term_, std::make_shared<Term>());
    for (auto closing = ended->closings.rbegin(); closing != ended->closings.rend(); ++closing) {
        // The owner stays while it closes, whatever its close lets go of.
        if (const std::shared_ptr<const void> owner = closing->owner.lock(); owner && closing->close) closing->close();
    }
}
