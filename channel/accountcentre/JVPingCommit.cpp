/*
 * Sends one post at a time through JVPingAPI and shows the outcome over a view. Both public
 * methods go through send(), which raises the shared flag posting_ and lowers it when the answer
 * or the failure comes in. The answer's blocks hold the flag itself and only weak references to
 * the views, so the screen may go away in the meantime.
 */
#include "channel/accountcentre/JVPingCommit.h"

#include "channel/accountcentre/JVInputView.h"
#include "channel/accountcentre/JVPingAPI.h"
#include "channel/base/HVJMessage.h"

bool JVPingCommit::sendFromBar(JVInputView& bar, std::optional<int64_t> pid, const std::shared_ptr<ui::View>& over) {
    // send() tests this as well, but the test must also come before resignFirstResponder(), or a
    // second tap would close the keyboard without sending anything.
    if (*posting_) return false;
    const std::string text = bar.plainText();
    if (bar.isEditingText()) bar.resignFirstResponder();
    std::weak_ptr<ui::View> weakBar = bar.weak_from_this();
    return send(text, pid, over, [weakBar, text] {
        auto taken = std::static_pointer_cast<JVInputView>(weakBar.lock());
        // Compares with the text that was sent, so anything the player typed while waiting is
        // kept.
        if (taken && taken->plainText() == text) taken->clearText();
    });
}

bool JVPingCommit::post(const std::string& text, std::optional<int64_t> pid, const std::shared_ptr<ui::View>& over) {
    return send(text, pid, over, nullptr);
}

bool JVPingCommit::send(const std::string& text, std::optional<int64_t> pid, const std::shared_ptr<ui::View>& over,
                        std::function<void()> accepted) {
    if (*posting_) return false;
    *posting_ = true;
    std::weak_ptr<ui::View> weak = over;
    JVPingAPI::commit(
        text, pid,
        [posting = posting_, weak, accepted = std::move(accepted)](const std::optional<base::Value>& reply) {
            *posting = false;
            const bool taken = JVPingAPI::accepted(reply);
            // Runs before the view is looked up, so the bar is emptied even when there is no view
            // left for the message. The flag is already down, so accepted could start another
            // post.
            if (taken && accepted) accepted();
            auto view = weak.lock();
            if (!view) return;
            const std::optional<std::string> message = JVPingAPI::message(reply);
            // An accepted post passes its message on even when there is none; only a refusal falls
            // back to kServerError.
            if (taken) HVJMessage::showMessage(message, view);
            else HVJMessage::showMessage(message.value_or(JVPingAPI::kServerError), view);
        },
        [posting = posting_, weak] {
            *posting = false;
            if (auto view = weak.lock()) HVJMessage::showMessage(std::string(JVPingAPI::kServerError), view);
        });
    return true;
}
