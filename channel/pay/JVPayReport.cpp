#include "channel/pay/JVPayReport.h"

#include "channel/base/ReplyEnvelope.h"

void JVPayReport::succeeded(const std::string& message) {
    if (reported_) return;
    reported_ = true;
    if (success_) success_(message, amount_);
}

void JVPayReport::failed(const std::string& message, const std::string& code) {
    if (reported_) return;
    reported_ = true;
    if (failure_) failure_(ReplyEnvelope::refusalText(message), code, amount_);
}
