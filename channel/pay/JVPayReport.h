#pragma once

#include <string>

#include "channel/pay/JVPayValues.h"

// The report of one payment to the game: the first outcome runs the order's success
// or failure block with the order amount, any later one is dropped. It holds the
// blocks itself, so an answer that arrives after the player closed the pay centre
// (and the centre is gone) still reaches the game. A failure always tells the game
// why: a message that is empty or blank goes as "服务器错误". Main queue.
class JVPayReport {
public:
    explicit JVPayReport(const JVPayValues& values)
        : success_(values.success), failure_(values.failure), amount_(values.orderAmount) {}

    void succeeded(const std::string& message);
    void failed(const std::string& message, const std::string& code);

private:
    JVPayValues::Success success_;
    JVPayValues::Failure failure_;
    std::string amount_;
    bool reported_ = false;
};
