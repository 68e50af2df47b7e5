#pragma once

#include <string>

#include "channel/pay/JVPayValues.h"
#include "sdkkit/LoginLife.h"

// The report of one payment to the game: the first outcome runs the order's success
// or failure block with the order amount, any later one is dropped. It holds the
// blocks itself, so an answer that arrives after the player closed the pay centre
// (and the centre is gone) still reaches the game; once the channel login its
// order was made under has ended, no outcome does. A failure always tells the game
// why: a message that is empty or blank goes as "服务器错误". Main queue.
class JVPayReport {
public:
    // A payment of the order of values, in that order's channel login.
    explicit JVPayReport(const JVPayValues& values);

    void succeeded(const std::string& message);
    void failed(const std::string& message, const std::string& code);

private:
    JVPayValues::Success success_;
    JVPayValues::Failure failure_;
    std::string amount_;
    LoginLife::Mark login_;
    bool reported_ = false;
};
