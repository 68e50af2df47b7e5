#include "channel/accountcentre/JVPingCommit.h"

#include "channel/accountcentre/JVInputView.h"
#include "channel/accountcentre/JVPingAPI.h"
#include "channel/base/HVJMessage.h"

bool JVPingCommit::sendFromBar(JVInputView& bar, std::optional<int64_t> pid, const std::shared_ptr<ui::View>& over) {
    if (*posting_) return false;
    const std::string text = bar.plainText();
    bar.clearText();
    return post(text, pid, over);
}

bool JVPingCommit::post(const std::string& text, std::optional<int64_t> pid, const std::shared_ptr<ui::View>& over) {
    if (*posting_) return false;
    *posting_ = true;
    std::weak_ptr<ui::View> weak = over;
    JVPingAPI::commit(
        text, pid,
        [posting = posting_, weak](const std::optional<base::Value>& reply) {
            *posting = false;
            auto view = weak.lock();
            if (!view) return;
            const std::optional<std::string> message = JVPingAPI::message(reply);
            if (JVPingAPI::accepted(reply)) HVJMessage::showMessage(message, view);
            else HVJMessage::showMessage(message.value_or(JVPingAPI::kServerError), view);
        },
        [posting = posting_, weak] {
            *posting = false;
            if (auto view = weak.lock()) HVJMessage::showMessage(std::string(JVPingAPI::kServerError), view);
        });
    return true;
}
