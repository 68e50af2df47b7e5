#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class JVInputView;
namespace ui {
class View;
}

// Posts what the player wrote in a review screen's comment bar: a review of the game,
// or with pid a reply to that review. One post at a time: until a post has its
// answer a further one is not sent, so that a second tap on send cannot post again.
// The answer shows over the screen's view: the server's message, or
// JVPingAPI::kServerError for a post that failed or was refused without one; a view
// gone by then shows nothing. Owned by the screen; main queue.
class JVPingCommit {
public:
    // Posts the bar's text and ends its editing. The text stays in the bar until the
    // server has taken the post, which empties the bar (unless the player has
    // changed the text since): a post lost or refused leaves it to be sent again.
    // While a post is under way the bar is left as it is. False when nothing was sent.
    bool sendFromBar(JVInputView& bar, std::optional<int64_t> pid, const std::shared_ptr<ui::View>& over);
    // Posts text as it is (an empty text too); false, sending nothing, while a post is
    // under way.
    bool post(const std::string& text, std::optional<int64_t> pid, const std::shared_ptr<ui::View>& over);
    bool isPosting() const { return *posting_; }

private:
    // accepted runs when the server took the post.
    bool send(const std::string& text, std::optional<int64_t> pid, const std::shared_ptr<ui::View>& over,
              std::function<void()> accepted);

    // Shared with the answer's block, which clears it also when the owner has gone.
    std::shared_ptr<bool> posting_ = std::make_shared<bool>(false);
};
