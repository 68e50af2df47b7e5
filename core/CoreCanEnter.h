#pragma once

#include <memory>
#include <string>

#include "core/CoreState.h"

// The core's can-enter check: whether the logged-in player may enter a game
// server. A blank server id, server name or login shows its message and ends;
// otherwise "/login/enter" answers, and the listener hears "1" for an accepted
// check and "0" for any failure (a refusal's message shows in the core's message
// overlay). The answer reaches the listener directly in the request's completion
// on the URL loader's queue; one that comes after the player logged out reaches no
// one. The check runs on the main queue.
class CoreCanEnter : public std::enable_shared_from_this<CoreCanEnter> {
public:
    static constexpr char kBlankServiceId[] = "区服ID为空";
    static constexpr char kBlankServiceName[] = "区服名为空";
    static constexpr char kNoLogin[] = "未检测到您的登录信息";

    explicit CoreCanEnter(std::shared_ptr<CoreState> state) : state_(std::move(state)) {}

    void vzjh_canEnterGameWithServiceID(const std::string& serviceId, const std::string& serviceName);

private:
    void answer(const std::string& text) const;

    std::shared_ptr<CoreState> state_;
};
