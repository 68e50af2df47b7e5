#pragma once

#include <memory>

// The login a request of the core is sent for. Every request sent on a login's
// behalf (the login exchange, the role report, the order, the web-pay sheet's
// order check, the can-enter check) carries the mark of the login it was sent
// under, and the core's client checks it before it calls the request's blocks: a
// reply that comes after that login has ended reaches no block and shows nothing.
// So do the results that hop to the page and the pay outcomes of an order. A
// login ends with a logout, and when another player's login takes its place.
//
// A default mark belongs to no login and never ends: the start-up request, the
// replacement images and the notices. Made by CoreState; copied into blocks; main
// queue only (the URL loader's queue runs its blocks on the main thread's loop).
class CoreLoginMark {
public:
    CoreLoginMark() = default;

    // Whether the login the mark was made under has ended.
    bool ended() const { return bound_ && login_.expired(); }

private:
    friend struct CoreState;
    explicit CoreLoginMark(const std::shared_ptr<const int>& login) : login_(login), bound_(true) {}

    std::weak_ptr<const int> login_;
    bool bound_ = false;
};
