#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sdkkit/LoginLife.h"

// The pay values of one pay centre's order: the entry fills them before the centre
// shows, and the centre's steps read and change them. They belong to that centre
// alone, so a later order cannot change what an open centre shows or charges.
// Amounts are decimal texts in yuan. Main queue.
class JVPayValues {
public:
    // Message and order amount.
    using Success = std::function<void(const std::string& message, const std::string& amount)>;
    // Message, code text and order amount.
    using Failure = std::function<void(const std::string& message, const std::string& code, const std::string& amount)>;

    // Clears what the player chose (pay amount, voucher amount, voucher id): the
    // centre closed.
    void clearChoice();

    std::string roleId;
    std::string serverId;
    std::string orderAmount;
    std::string voucherAmount;
    std::string payAmount;
    std::string cpExtend;
    std::string productName;
    std::string productDesc;
    Success success;
    Failure failure;
    std::optional<std::string> voucherId;
    // The channel login the order belongs to: its payments report only while it lasts.
    LoginLife::Mark login;
};
