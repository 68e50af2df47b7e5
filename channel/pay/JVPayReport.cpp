/*
 * Passes at most one outcome of a payment to the game, using copies of the order's blocks and
 * amount made at construction.
 */
#include "channel/pay/JVPayReport.h"

#include "channel/base/ReplyEnvelope.h"

JVPayReport::JVPayReport(const JVPayValues& values)
    : success_(values.success),
      failure_(values.failure),
      amount_(values.orderAmount),
      login_(values.login) {}

void JVPayReport::succeeded(const std::string& message) {
    if (reported_ || login_.ended()) return;
    // Set before the block runs, so an outcome reported from inside it is dropped too.
    reported_ = true;
    if (success_) success_(message, amount_);
}

void JVPayReport::failed(const std::string& message, const std::string& code) {
    if (reported_ || login_.ended()) return;
    reported_ = true;
    if (failure_) failure_(ReplyEnvelope::refusalText(message), code, amount_);
}
